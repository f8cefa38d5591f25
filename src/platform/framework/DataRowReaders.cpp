/*
 * Turns text rows and binary rows into typed values behind one interface, and writes the binary
 * form. TextRowReader splits its line once and then parses cells by index; BinaryRowReader walks a
 * byte span, moving m_position past each value, so reads must follow the order of the writes. The
 * first bad value is recorded with Fail, later reads then give 0, false or an empty string, and
 * the caller can ask Ok once at the end.
 */
#include "platform/framework/DataRowReaders.h"

#include <bit>
#include <charconv>
#include <cmath>

#include "platform/framework/Format.h"
#include "platform/text/Utf8.h"

namespace Zandrel {

namespace {

// from_chars takes a "-" but not a "+"; drop a leading "+" unless another sign follows.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5". "+-5" keeps its plus so that from_chars refuses it; stripped, it would
    // read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view TrimQuotes(std::string_view cell) {
    size_t first = cell.find_first_not_of('"');
    // The cell is empty or nothing but quotes; substr would throw on a start of npos.
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = cell.find_last_not_of('"');
    return cell.substr(first, last - first + 1);
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    // Done before the quotes are trimmed, since a closing quote followed by "\r" would not be at
    // the end of its cell.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::vector<std::string_view> cells;
    // Gives one cell more than there are tabs: an empty line yields one empty cell, and "a\t"
    // yields "a" and an empty one.
    while (true) {
        size_t tab = line.find('\t');
        cells.push_back(TrimQuotes(line.substr(0, tab)));
        if (tab == std::string_view::npos) {
            return cells;
        }
        line.remove_prefix(tab + 1);
    }
}

std::optional<int> ParseInt(std::string_view text) {
    text = WithoutPlus(text);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit: "12x" gives 12 without an error
    // but with stop at the x, so both tests are needed.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = WithoutPlus(text);
    float value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

TextRowReader::TextRowReader(std::string_view line) : m_cells(SplitCells(line)) {}

std::optional<std::string_view> TextRowReader::Cell(size_t index) {
    if (!Ok()) {
        return std::nullopt;
    }
    if (index >= m_cells.size()) {
        Fail(Format("cell {0} is missing", index));
        return std::nullopt;
    }
    return m_cells[index];
}

template <typename V>
V TextRowReader::ReadCell(size_t index, std::optional<V> (*parse)(std::string_view),
                          const char* what) {
    std::optional<std::string_view> cell = Cell(index);
    if (!cell) {
        return V{};
    }
    std::optional<V> value = parse(*cell);
    if (!value) {
        Fail(Format("cell {0}: '{1}' is not {2}", index, PrintableText(*cell), what));
        return V{};
    }
    return *value;
}

int TextRowReader::ReadId() {
    // Fixed at cell 1 and leaves m_next alone, so reading the id does not shift the columns.
    return ReadCell<int>(1, ParseInt, "an integer");
}

int TextRowReader::ReadInt() {
    return ReadCell<int>(m_next++, ParseInt, "an integer");
}

float TextRowReader::ReadFloat() {
    return ReadCell<float>(m_next++, ParseFloat, "a number");
}

bool TextRowReader::ReadBool() {
    return ReadCell<bool>(m_next++, ParseBool, "True or False");
}

std::string TextRowReader::ReadString() {
    std::optional<std::string_view> cell = Cell(m_next++);
    return cell ? std::string(*cell) : std::string();
}

bool BinaryRowReader::Has(size_t count, const char* what) {
    if (!Ok()) {
        return false;
    }
    // m_position never passes the size, so the difference cannot wrap round to a huge number.
    if (m_bytes.size() - m_position < count) {
        Fail(Format("truncated {0} at byte {1}: {2} bytes needed, {3} left", what, m_position,
                    count, m_bytes.size() - m_position));
        return false;
    }
    return true;
}

// Little-endian groups of 7 bits; bit 7 says another byte follows. Five bytes hold 32 bits,
// so the fifth may carry only the top four.
std::optional<uint32_t> BinaryRowReader::Read7BitEncoded(const char* what) {
    size_t start = m_position;
    uint32_t value = 0;
    // 300 is stored as 0xAC 0x02: 0x2C from the first byte plus 2 << 7 makes 44 + 256. The loop
    // ends by shift 28 at the latest, because a fifth byte with bit 7 set is refused.
    for (int shift = 0;; shift += 7) {
        if (!Has(1, what)) {
            return std::nullopt;
        }
        uint8_t byte = m_bytes[m_position++];
        if (shift == 28 && (byte & 0xF0) != 0) {
            Fail(Format("over-long {0} at byte {1}", what, start));
            return std::nullopt;
        }
        value |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

int BinaryRowReader::ReadInt() {
    std::optional<uint32_t> value = Read7BitEncoded("integer");
    // Negative ints are stored as their 32-bit pattern, so -1 takes five bytes: four of 0xFF, then
    // 0x0F.
    return value ? static_cast<int>(*value) : 0;
}

float BinaryRowReader::ReadFloat() {
    size_t start = m_position;
    if (!Has(4, "float")) {
        return 0;
    }
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Shifting byte by byte gives the same value whatever the host's byte order.
        bits |= static_cast<uint32_t>(m_bytes[m_position++]) << (8 * i);
    }
    float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) {
        Fail(Format("float at byte {0} is not finite", start));
        return 0;
    }
    return value;
}

bool BinaryRowReader::ReadBool() {
    if (!Has(1, "boolean")) {
        return false;
    }
    return m_bytes[m_position++] != 0;
}

std::string BinaryRowReader::ReadString() {
    std::optional<uint32_t> length = Read7BitEncoded("string length");
    // The length is checked before the string is made, so a damaged one fails the row instead of
    // reading past its end.
    if (!length || !Has(*length, "string")) {
        return {};
    }
    const char* begin = reinterpret_cast<const char*>(m_bytes.data() + m_position);
    m_position += *length;
    return std::string(begin, *length);
}

void BinaryRowWriter::Write7BitEncoded(uint32_t value) {
    while (value >= 0x80) {
        // The cast keeps the low 7 bits and the flag in bit 7: 300 gives 0xAC here, and the 2 left
        // after the shift becomes the last byte.
        m_bytes.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    m_bytes.push_back(static_cast<uint8_t>(value));
}

void BinaryRowWriter::WriteInt(int value) {
    Write7BitEncoded(static_cast<uint32_t>(value));
}

void BinaryRowWriter::WriteString(std::string_view value) {
    // The length counts bytes, not characters, which is what ReadString takes it for.
    Write7BitEncoded(static_cast<uint32_t>(value.size()));
    m_bytes.insert(m_bytes.end(), value.begin(), value.end());
}

void BinaryRowWriter::WriteFloat(float value) {
    // NaN and infinity are written as they are, though ReadFloat refuses them.
    uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        m_bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

void BinaryRowWriter::WriteBool(bool value) {
    m_bytes.push_back(value ? 1 : 0);
}

}  // namespace Zandrel
