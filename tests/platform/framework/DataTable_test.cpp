/*
 * Checks how a single row is parsed from text or from bytes, and how a DataTable stores rows. Both
 * forms of ParseDataRow fill the same fields and run the after-parse step once on success; a
 * failure gives a reason and skips that step. The table tests get their rows from MakeRow, which
 * goes through the text form.
 */
#include "platform/framework/DataTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestDataRow.h"
#include "platform/framework/DataRowReaders.h"

namespace Zandrel {
namespace {

using TestSupport::TestDataRow;

TEST(DataTableTest, ParsesATextRowAndRunsAfterParse) {
    TestDataRow row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow("\t7\tnote\t3\t0.5\tTrue\tRed", error)) << error;
    EXPECT_EQ(row.Id(), 7);
    EXPECT_EQ(row.Count, 3);
    EXPECT_EQ(row.Speed, 0.5f);
    EXPECT_TRUE(row.Enabled);
    EXPECT_EQ(row.Label, "Red");
    EXPECT_EQ(row.AfterParseCalls, 1);
}

TEST(DataTableTest, ParsesABinaryRowAndRunsAfterParse) {
    // The values must be written in the order the row reads them: id, count, speed, enabled,
    // label. Unlike the text form, there is no note cell to pass over.
    BinaryRowWriter writer;
    writer.WriteInt(9);
    writer.WriteInt(-4);
    writer.WriteFloat(1.25f);
    writer.WriteBool(false);
    writer.WriteString("Blue");
    TestDataRow row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow(writer.Bytes(), error)) << error;
    EXPECT_EQ(row.Id(), 9);
    EXPECT_EQ(row.Count, -4);
    EXPECT_EQ(row.Speed, 1.25f);
    EXPECT_FALSE(row.Enabled);
    EXPECT_EQ(row.Label, "Blue");
    EXPECT_EQ(row.AfterParseCalls, 1);
}

TEST(DataTableTest, AFailedParseGivesTheReasonAndSkipsAfterParse) {
    TestDataRow text;
    std::string error;
    EXPECT_FALSE(text.ParseDataRow("\t7\t\t3\tfast\tTrue\tRed", error));
    // Cells count from 0 with the empty one before the first tab, so 'fast' is cell 4.
    EXPECT_EQ(error, "cell 4: 'fast' is not a number");
    EXPECT_EQ(text.AfterParseCalls, 0);

    // Only the id and count are written, so the bytes run out at the speed.
    BinaryRowWriter writer;
    writer.WriteInt(9);
    writer.WriteInt(1);
    TestDataRow binary;
    EXPECT_FALSE(binary.ParseDataRow(writer.Bytes(), error));
    EXPECT_NE(error.find("truncated float"), std::string::npos) << error;
    EXPECT_EQ(binary.AfterParseCalls, 0);
}

// For id 3 and count 30 the text is "\t3\t\t30\t0\tFalse\t". It uses EXPECT_TRUE because the
// ASSERT macros return without a value and cannot stand in a function that returns one.
std::unique_ptr<TestDataRow> MakeRow(int id, int count) {
    auto row = std::make_unique<TestDataRow>();
    std::string error;
    EXPECT_TRUE(row->ParseDataRow(
        "\t" + std::to_string(id) + "\t\t" + std::to_string(count) + "\t0\tFalse\t", error));
    return row;
}

TEST(DataTableTest, KeepsRowsInOrderAndRefusesARepeatedId) {
    DataTable<TestDataRow> table("Test");
    EXPECT_TRUE(table.AddDataRow(MakeRow(3, 30)));
    EXPECT_TRUE(table.AddDataRow(MakeRow(1, 10)));
    // The count of 99 differs from the first row's 30, so the check below can tell a refused row
    // from one that overwrote it.
    EXPECT_FALSE(table.AddDataRow(MakeRow(3, 99)));
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.GetAllDataRows()[0]->Id(), 3);
    EXPECT_EQ(table.GetDataRow(3)->Count, 30);
    EXPECT_EQ(table.GetDataRow(2), nullptr);
    auto big = table.GetDataRows([](const TestDataRow& row) { return row.Count > 20; });
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0]->Id(), 3);
}

}  // namespace
}  // namespace Zandrel
