// Any text table, read as two of the game's row classes: LoadDataTable never throws; a table
// that loads holds one row per data line, all with distinct ids; a table that does not load
// keeps the rows it had and the error names the file and line.
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "data/DRLevel.h"
#include "data/DRWaterLevel.h"
#include "platform/framework/DataTableLoader.h"

using namespace Zandrel;

namespace {

constexpr std::string_view FileName = "Fuzz.txt";

// Rows held before the input is loaded, so a failed load can be seen to keep them.
constexpr std::string_view LevelRows = "\t1\t\tLevel1\n\t2\t\tLevel2\n";
constexpr std::string_view WaterLevelRows =
    "\t1\tDrop\t1\t0\twater_title_1\t#9ADFFF\tAni_Run\t100\t101\t102\t4\t20\n";

template <typename T>
void Check(std::string_view text, std::string_view previousRows) {
    DataTable<T> table("Fuzz");
    std::string error;
    FUZZ_CHECK(LoadDataTable(table, previousRows, "Previous.txt", error));
    size_t previousCount = table.Count();

    if (!LoadDataTable(table, text, FileName, error)) {
        FUZZ_CHECK(error.starts_with(std::string(FileName) + ":"));
        FUZZ_CHECK(table.Count() == previousCount);
        return;
    }
    FUZZ_CHECK(table.Count() == SplitDataLines(text).size());
    std::set<int> ids;
    for (const auto& row : table.GetAllDataRows()) {
        FUZZ_CHECK(ids.insert(row->Id()).second);
        FUZZ_CHECK(table.GetDataRow(row->Id()) == row.get());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    std::string_view text = Fuzz::AsText(data, size);
    Check<DRLevel>(text, LevelRows);
    Check<DRWaterLevel>(text, WaterLevelRows);
    return 0;
}
