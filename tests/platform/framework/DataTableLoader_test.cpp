/*
 * Checks how text is cut into data lines and how such lines become the rows of a table. The
 * splitting tests look at line numbers and text alone. The loading tests fill a DataTable of
 * TestDataRow from GoodTable and then, in two of them, load a second text on top. A good second
 * load replaces the rows, while a bad one leaves them as they were and gives an error with file
 * and line.
 */
#include "platform/framework/DataTableLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDataRow.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::LogCapture;
using TestSupport::TestDataRow;

std::vector<size_t> LineNumbers(std::string_view text) {
    std::vector<size_t> numbers;
    for (const DataLine& line : SplitDataLines(text)) {
        numbers.push_back(line.Number);
    }
    return numbers;
}

TEST(DataTableLoaderTest, SplitsLinesAndSkipsComments) {
    struct Case {
        std::string text;
        std::vector<size_t> numbers;
    };
    // Numbers start at 1 and count the skipped comment lines too, so "#c\na\n#...\nb" gives 2 and
    // 4. A closing line break starts no new row, and '#' marks a comment only as the very first
    // character.
    const Case cases[] = {
        {"", {}},
        {"a", {1}},
        {"a\n", {1}},
        {"a\r\nb\r\n", {1, 2}},
        {"#c\na\n#\tx\tcomment\tcells\nb", {2, 4}},
        {"a\n\nb\n", {1, 2, 3}},  // an empty line in the middle is a row
        {"a\n\n", {1, 2}},
        {" #not a comment", {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineNumbers(c.text), c.numbers) << c.text;
    }
    std::vector<DataLine> lines = SplitDataLines("x\r\ny");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "x");
    EXPECT_EQ(lines[1].Text, "y");
}

// The first cell is empty for a row and '#' for a comment. The second comment has cells that would
// parse with id 1, so if it were not skipped the next row would fail as a repeat.
const char* const GoodTable =
    "#\tId\t\tCount\tSpeed\tEnabled\tLabel\r\n"
    "#\t1\tcomment with the right cells\t5\t1\tTrue\tx\r\n"
    "\t\"1\"\tfirst\t\"10\"\t1.5\t\"True\"\t\"Red \"\r\n"
    "\t2\t\t20\t-2\tfalse\t\r\n";

TEST(DataTableLoaderTest, LoadsRowsInFileOrder) {
    DataTable<TestDataRow> table("Level");
    std::string error;
    ASSERT_TRUE(LoadDataTable(table, GoodTable, "Level.txt", error)) << error;
    ASSERT_EQ(table.Count(), 2u);
    const TestDataRow* first = table.GetDataRow(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Count, 10);
    EXPECT_EQ(first->Speed, 1.5f);
    EXPECT_TRUE(first->Enabled);
    EXPECT_EQ(first->Label, "Red ");
    EXPECT_EQ(first->AfterParseCalls, 1);
    EXPECT_EQ(table.GetAllDataRows()[1]->Id(), 2);
    // The row ends in a tab, so its last cell is there but empty.
    EXPECT_EQ(table.GetDataRow(2)->Label, "");
    EXPECT_EQ(table.Name(), "Level");
}

TEST(DataTableLoaderTest, FailsWithFileAndLineAndKeepsTheOldRows) {
    struct Case {
        std::string text;
        std::string error;
        std::string warning;  // empty when none is expected
    };
    const Case cases[] = {
        {"\t1\t\t1\t1\tTrue\ta\n#\tc\n\t2\t\tx\t1\tTrue\tb\n",
         "T.txt:3: cell 3: 'x' is not an integer",
         "Can not parse data row string '\t2\t\tx\t1\tTrue\tb'."},
        {"\t1\t\t1\t1\tTrue\ta\n\n\t2\t\t1\t1\tTrue\tb\n", "T.txt:2: cell 1 is missing",
         "Can not parse data row string ''."},
        {"\t1\t\t1\t1\tTrue\ta\r\n\t1\t\t2\t2\tTrue\tb\r\n",
         "T.txt:2: Already exist '1' in data table 'Level'.", ""},
    };
    for (const Case& c : cases) {
        DataTable<TestDataRow> table("Level");
        std::string error;
        ASSERT_TRUE(LoadDataTable(table, GoodTable, "Level.txt", error)) << error;
        // Made after the good load, so it holds only what the failing load writes.
        LogCapture log;
        EXPECT_FALSE(LoadDataTable(table, c.text, "T.txt", error));
        EXPECT_EQ(error, c.error);
        if (c.warning.empty()) {
            EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
        } else {
            EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{c.warning});
        }
        EXPECT_EQ(table.Count(), 2u) << c.error;
        ASSERT_NE(table.GetDataRow(1), nullptr);
        // The first and third texts begin with a good row of id 1 and Count 1; still finding 10
        // shows that no part of a failed load gets in.
        EXPECT_EQ(table.GetDataRow(1)->Count, 10);
    }
}

TEST(DataTableLoaderTest, AGoodLoadReplacesTheOldRows) {
    DataTable<TestDataRow> table("Level");
    std::string error;
    ASSERT_TRUE(LoadDataTable(table, GoodTable, "Level.txt", error)) << error;
    ASSERT_TRUE(LoadDataTable(table, "\t5\t\t1\t1\tTrue\ta", "Other.txt", error)) << error;
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_TRUE(table.HasDataRow(5));
    EXPECT_FALSE(table.HasDataRow(1));
}

}  // namespace
}  // namespace Zandrel
