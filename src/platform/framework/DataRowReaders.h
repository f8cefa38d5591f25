#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// Cell helpers shared by the text rows and the config store.
// Removes every double quote at either end; nothing else is trimmed.
std::string_view TrimQuotes(std::string_view cell);
// Splits at every tab (a trailing "\r" is dropped first) and trims the quotes of each cell.
std::vector<std::string_view> SplitCells(std::string_view line);
// Decimal, optional sign, the whole text, 32-bit range.
std::optional<int> ParseInt(std::string_view text);
// Decimal with "." or an exponent, the whole text, finite.
std::optional<float> ParseFloat(std::string_view text);
// "True" or "False" in any case.
std::optional<bool> ParseBool(std::string_view text);

// One text row: cell 1 is the id, the columns start at cell 3. Keeps views into the line.
class TextRowReader : public DataRowReader {
public:
    explicit TextRowReader(std::string_view line);

    int ReadId() override;
    int ReadInt() override;
    float ReadFloat() override;
    bool ReadBool() override;
    std::string ReadString() override;

private:
    // The cell at index, or nothing (and the row failed) when it is missing.
    std::optional<std::string_view> Cell(size_t index);
    template <typename V>
    V ReadCell(size_t index, std::optional<V> (*parse)(std::string_view), const char* what);

    std::vector<std::string_view> m_cells;
    size_t m_next = 3;
};

// One binary row: the id, then the columns, each value right after the previous one.
class BinaryRowReader : public DataRowReader {
public:
    explicit BinaryRowReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    int ReadId() override { return ReadInt(); }
    int ReadInt() override;
    float ReadFloat() override;
    bool ReadBool() override;
    std::string ReadString() override;

private:
    std::optional<uint32_t> Read7BitEncoded(const char* what);
    // False (and the row failed) when fewer than count bytes are left.
    bool Has(size_t count, const char* what);

    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
};

// Authors binary rows in the layout BinaryRowReader reads.
class BinaryRowWriter {
public:
    void WriteInt(int value);
    void WriteString(std::string_view value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    void Write7BitEncoded(uint32_t value);

    std::vector<uint8_t> m_bytes;
};

}  // namespace Zandrel
