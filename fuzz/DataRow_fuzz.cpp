// Any bytes as a binary row of two of the game's row classes: ParseDataRow never throws or
// reads past the bytes; a row that parses writes back to bytes that parse to the same row.
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "data/DRLevel.h"
#include "data/DRWaterLevel.h"
#include "platform/framework/DataRowReaders.h"

using namespace Zandrel;

namespace {

// In the column order of DRLevel::Read.
void Write(const DRLevel& row, BinaryRowWriter& out) {
    out.WriteInt(row.Id());
    out.WriteString(row.SceneName);
}

bool Same(const DRLevel& a, const DRLevel& b) {
    return a.Id() == b.Id() && a.SceneName == b.SceneName;
}

// In the column order of DRWaterLevel::Read.
void Write(const DRWaterLevel& row, BinaryRowWriter& out) {
    out.WriteInt(row.Id());
    out.WriteInt(row.LevelIndex);
    out.WriteInt(row.LevelUpCost);
    out.WriteString(row.LevelTitle);
    out.WriteString(row.TitleColor);
    out.WriteString(row.AnimName);
    out.WriteInt(row.PartId0);
    out.WriteInt(row.PartId1);
    out.WriteInt(row.PartId2);
    out.WriteInt(row.Attack);
    out.WriteInt(row.Hp);
}

bool Same(const DRWaterLevel& a, const DRWaterLevel& b) {
    return a.Id() == b.Id() && a.LevelIndex == b.LevelIndex && a.LevelUpCost == b.LevelUpCost &&
           a.LevelTitle == b.LevelTitle && a.TitleColor == b.TitleColor &&
           a.AnimName == b.AnimName && a.PartId0 == b.PartId0 && a.PartId1 == b.PartId1 &&
           a.PartId2 == b.PartId2 && a.Attack == b.Attack && a.Hp == b.Hp;
}

template <typename T>
void Check(std::span<const uint8_t> bytes) {
    T row;
    std::string error;
    if (!row.ParseDataRow(bytes, error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    BinaryRowWriter writer;
    Write(row, writer);
    T again;
    FUZZ_CHECK(again.ParseDataRow(std::span<const uint8_t>(writer.Bytes()), error));
    FUZZ_CHECK(Same(row, again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::span<const uint8_t> bytes(data, size);
    Check<DRLevel>(bytes);
    Check<DRWaterLevel>(bytes);
    // The part id list is rebuilt from the parsed columns.
    DRWaterLevel row;
    std::string error;
    if (row.ParseDataRow(bytes, error)) {
        FUZZ_CHECK(row.PartIdCount() == 3);
        FUZZ_CHECK(row.GetPartIdAt(0) == row.PartId0 && row.GetPartId(2) == row.PartId2);
    }
    return 0;
}
