/*
 * Checks the cell parsers, the text and binary row readers and the binary writer. A text row is
 * split at tabs, with its id in cell 1 and its columns from cell 3 on. A binary row is a plain run
 * of values with no type marks, so it must be read in the order it was written. Both readers keep
 * their first failure, so a caller can read a whole row and look at Ok and Error once at the end.
 */
#include "platform/framework/DataRowReaders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zandrel {
namespace {

// All quotes at either end go, however many there are, so a cell of three quotes becomes empty.
// Quotes inside the text and spaces stay.
TEST(DataRowReadersTest, TrimsOnlyQuotesAtTheEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"\"abc\"", "abc"},   {"\"\"a\"\"", "a"}, {"\" a \"", " a "},
        {"a\"b", "a\"b"},     {"\"\"\"", ""},     {"", ""},
        {" a ", " a "},       {"\"a", "a"},       {"x\"\"", "x"},
        {"\"a\"b\"", "a\"b"},
    };
    for (const auto& [cell, expected] : cases) {
        EXPECT_EQ(TrimQuotes(cell), expected) << cell;
    }
}

// A line with n tabs gives n + 1 cells, so even an empty line has one. The final \r is dropped and
// each cell loses its outer quotes.
TEST(DataRowReadersTest, SplitsCellsAtEveryTab) {
    EXPECT_EQ(SplitCells("a\t\"b\"\t\tc d\r"),
              (std::vector<std::string_view>{"a", "b", "", "c d"}));
    EXPECT_EQ(SplitCells(""), (std::vector<std::string_view>{""}));
    EXPECT_EQ(SplitCells("\t"), (std::vector<std::string_view>{"", ""}));
}

TEST(DataRowReadersTest, ParsesWholeIntegersIn32Bits) {
    // The whole text must be one decimal integer with at most one sign. The smallest int is
    // written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483648", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseInt(text), expected) << "'" << text << "'";
    }
}

// Only finite decimal numbers pass. The words inf and nan, hexadecimal forms and values too large
// for a float give no result, and a comma is not taken as a decimal point.
TEST(DataRowReadersTest, ParsesFiniteDecimalFloats) {
    const std::pair<std::string, std::optional<float>> cases[] = {
        {"1.5", 1.5f},         {"-2", -2.0f},          {"1e3", 1000.0f},
        {"2.5E-1", 0.25f},     {".5", 0.5f},           {"+1.25", 1.25f},
        {"1,5", std::nullopt}, {"", std::nullopt},     {"abc", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},  {"1e999", std::nullopt},
        {" 1", std::nullopt},  {"1.5f", std::nullopt}, {"0x1p3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseFloat(text), expected) << "'" << text << "'";
    }
}

TEST(DataRowReadersTest, ParsesBooleansInAnyCase) {
    const std::pair<std::string, std::optional<bool>> cases[] = {
        {"True", true},        {"false", false},    {"TRUE", true},     {"fAlSe", false},
        {"yes", std::nullopt}, {"1", std::nullopt}, {"", std::nullopt}, {" True", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseBool(text), expected) << "'" << text << "'";
    }
}

// Holds one value of each column type behind the id, so a single row exercises each kind of read.
struct TextRow {
    int id = 0;
    int count = 0;
    float speed = 0;
    bool enabled = false;
    std::string label;
};

// Each read moves on to the next column, so the order of these calls is the column order. It does
// not stop at a failure, which lets the tests see what later reads do to the error.
TextRow ReadAll(DataRowReader& reader) {
    TextRow row;
    row.id = reader.ReadId();
    row.count = reader.ReadInt();
    row.speed = reader.ReadFloat();
    row.enabled = reader.ReadBool();
    row.label = reader.ReadString();
    return row;
}

TEST(TextRowReaderTest, ReadsIdFromCellOneAndColumnsFromCellThree) {
    // Cell 0 and cell 2 are passed over whatever they hold. The columns are cells 3 to 6, and cell
    // 7 is left unread without an error. Trimming takes the quotes off the label but keeps its
    // inner spaces.
    TextRowReader reader("junk 12\t\"42\"\tcomment 7\t-3\t2.5\ttrue\t\" two words \"\textra\r");
    TextRow row = ReadAll(reader);
    ASSERT_TRUE(reader.Ok()) << reader.Error();
    EXPECT_EQ(row.id, 42);
    EXPECT_EQ(row.count, -3);
    EXPECT_EQ(row.speed, 2.5f);
    EXPECT_TRUE(row.enabled);
    EXPECT_EQ(row.label, " two words ");
}

TEST(TextRowReaderTest, ReadsAnEmptyStringCell) {
    // The last tab opens an empty cell 6, which is a valid string. Without that tab the cell would
    // be missing and the read would fail.
    TextRowReader reader("\t1\t\t0\t0\tFalse\t");
    TextRow row = ReadAll(reader);
    ASSERT_TRUE(reader.Ok()) << reader.Error();
    EXPECT_EQ(row.label, "");
    EXPECT_FALSE(row.enabled);
}

TEST(TextRowReaderTest, NamesTheFirstBadCell) {
    // Cells count from 0: the id is 1, then count 3, speed 4, enabled 5 and label 6. The line
    // "\t1" ends after cell 1, so cell 3 is the first one missing.
    const std::pair<std::string, std::string> cases[] = {
        {"\tx\t\t1\t1\tTrue\ts", "cell 1: 'x' is not an integer"},
        {"\t1\t\t12a\t1\tTrue\ts", "cell 3: '12a' is not an integer"},
        {"\t1\t\t\t1\tTrue\ts", "cell 3: '' is not an integer"},
        {"\t1\t\t99999999999\t1\tTrue\ts", "cell 3: '99999999999' is not an integer"},
        {"\t1\t\t1\t1,5\tTrue\ts", "cell 4: '1,5' is not a number"},
        {"\t1\t\t1\t1\tyes\ts", "cell 5: 'yes' is not True or False"},
        {"\t1\t\t1\t1\tTrue", "cell 6 is missing"},
        {"\t1", "cell 3 is missing"},
        {"", "cell 1 is missing"},
        // The first failure stays even when later cells are bad too.
        {"\t1\t\tabc\tdef\tghi", "cell 3: 'abc' is not an integer"},
    };
    for (const auto& [line, expected] : cases) {
        TextRowReader reader(line);
        ReadAll(reader);
        EXPECT_FALSE(reader.Ok()) << line;
        EXPECT_EQ(reader.Error(), expected) << line;
    }
}

TEST(BinaryRowWriterTest, WritesTheDocumentedLayout) {
    // An int is written seven bits at a time, lowest first, with the top bit set when more bytes
    // follow. 300 is 2 * 128 + 44, so it gives 0x2C with the top bit set, 0xAC, and then 0x02. -1
    // is taken as 32 set bits: four full groups and 0x0F for the last four bits.
    const std::pair<int, std::vector<uint8_t>> ints[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& [value, bytes] : ints) {
        BinaryRowWriter writer;
        writer.WriteInt(value);
        EXPECT_EQ(writer.Bytes(), bytes) << value;
    }
    BinaryRowWriter writer;
    writer.WriteFloat(1.0f);
    writer.WriteBool(true);
    writer.WriteBool(false);
    // The length counts bytes, not characters: h takes one and the accented letter two, so 3 is
    // written first.
    writer.WriteString("h\xC3\xA9");
    // 1.0f has the bits 0x3F800000, stored with the lowest byte first.
    EXPECT_EQ(writer.Bytes(),
              (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 1, 0, 3, 'h', 0xC3, 0xA9}));
}

TEST(BinaryRowReaderTest, ReadsBackWhatTheWriterWrote) {
    const std::string longText(300, 'x');  // a length that needs two bytes
    BinaryRowWriter writer;
    // The two ends of the int range show that no bits are lost in the seven-bit groups.
    writer.WriteInt(-2147483647 - 1);
    writer.WriteInt(2147483647);
    writer.WriteFloat(-0.375f);
    writer.WriteBool(true);
    writer.WriteString(longText);
    writer.WriteString("");
    BinaryRowReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadId(), -2147483647 - 1);
    EXPECT_EQ(reader.ReadInt(), 2147483647);
    EXPECT_EQ(reader.ReadFloat(), -0.375f);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadString(), longText);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_TRUE(reader.Ok()) << reader.Error();
}

TEST(BinaryRowReaderTest, ReadsAnyNonZeroByteAsTrue) {
    const std::vector<uint8_t> bytes = {0x00, 0x02, 0xFF};
    BinaryRowReader reader(bytes);
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_TRUE(reader.Ok());
}

// Tells the loop below which read to call for a case.
enum class Value { Int, Float, Bool, String };

TEST(BinaryRowReaderTest, FailsOnBadOrShortValuesWithoutReadingPastTheEnd) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Value value;
        std::string error;
    };
    // A truncated value is reported at the byte where data ran out, or where the float or string
    // body starts; an over-long one at its first byte. Five groups of seven bits make 35, so the
    // fifth byte may use only its low four bits: 0x0F passes and 0x1F does not. A sixth byte is
    // refused even if it adds nothing. The huge length decodes to 4294967295 with one byte left,
    // so the length check must hold without overflowing.
    const Case cases[] = {
        {"empty int", {}, Value::Int, "truncated integer at byte 0"},
        {"int cut after continuation", {0x80, 0x80}, Value::Int, "truncated integer at byte 2"},
        {"six-byte int",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         Value::Int,
         "over-long integer at byte 0"},
        {"bits beyond 32",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x1F},
         Value::Int,
         "over-long integer at byte 0"},
        {"short float", {0x00, 0x00, 0x80}, Value::Float, "truncated float at byte 0"},
        {"infinite float", {0x00, 0x00, 0x80, 0x7F}, Value::Float, "not finite"},
        {"empty bool", {}, Value::Bool, "truncated boolean at byte 0"},
        {"no string length", {}, Value::String, "truncated string length at byte 0"},
        {"short string body", {0x05, 'a', 'b'}, Value::String, "truncated string at byte 1"},
        {"huge string length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'},
         Value::String,
         "truncated string at byte 5"},
        {"over-long string length",
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
         Value::String,
         "over-long string length at byte 0"},
    };
    for (const Case& c : cases) {
        // A heap copy of the exact size, so the sanitizer sees any read past it.
        std::vector<uint8_t> bytes = c.bytes;
        BinaryRowReader reader(bytes);
        switch (c.value) {
            case Value::Int:
                EXPECT_EQ(reader.ReadInt(), 0) << c.name;
                break;
            case Value::Float:
                EXPECT_EQ(reader.ReadFloat(), 0.0f) << c.name;
                break;
            case Value::Bool:
                EXPECT_FALSE(reader.ReadBool()) << c.name;
                break;
            case Value::String:
                EXPECT_EQ(reader.ReadString(), "") << c.name;
                break;
        }
        EXPECT_FALSE(reader.Ok()) << c.name;
        // Searches for a part of the message, so the reader may add text around it.
        EXPECT_NE(reader.Error().find(c.error), std::string::npos)
            << c.name << ": " << reader.Error();
    }
}

TEST(BinaryRowReaderTest, KeepsTheFirstFailure) {
    const std::vector<uint8_t> bytes = {0x05, 'a'};
    BinaryRowReader reader(bytes);
    // The length says 5 but one byte follows, so this read fails first. The float read after it
    // must not replace that error.
    reader.ReadString();
    reader.ReadFloat();
    EXPECT_NE(reader.Error().find("truncated string"), std::string::npos) << reader.Error();
}

}  // namespace
}  // namespace Zandrel
