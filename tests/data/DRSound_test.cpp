/*
 * Checks that a sound row gets the same values from a text line as from binary data, and that a
 * bad line is refused with an error text. Both readers are held to one shared set of expectations.
 */
#include "data/DRSound.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/DataRowReaders.h"

namespace Zandrel {
namespace {

// Both format tests end here, so a column added to one of them has to be added to the other as
// well.
void ExpectClickSound(const DRSound& row) {
    EXPECT_EQ(row.Id(), 1018);
    EXPECT_EQ(row.AssetName, "ButtonClick");
    EXPECT_EQ(row.Priority, 10);
    EXPECT_TRUE(row.Loop);
    EXPECT_FLOAT_EQ(row.Volume, 0.75f);
    EXPECT_FLOAT_EQ(row.SpatialBlend, 0.5f);
    EXPECT_FLOAT_EQ(row.MaxDistance, 100);
}

TEST(DRSoundTest, ReadsEveryColumnFromText) {
    DRSound row;
    std::string error;
    ASSERT_TRUE(
        row.ParseDataRow("\t1018\tButton click\tButtonClick\t10\ttrue\t0.75\t0.5\t100", error))
        << error;
    ExpectClickSound(row);
}

TEST(DRSoundTest, ReadsTheSameColumnsFromBinary) {
    BinaryRowWriter writer;
    // Binary cells carry no comment, so the asset name follows the id directly. The order has to
    // match the text columns.
    writer.WriteInt(1018);
    writer.WriteString("ButtonClick");
    writer.WriteInt(10);
    writer.WriteBool(true);
    writer.WriteFloat(0.75f);
    writer.WriteFloat(0.5f);
    writer.WriteFloat(100);
    DRSound row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow(writer.Bytes(), error)) << error;
    ExpectClickSound(row);
}

TEST(DRSoundTest, FailsOnAMalformedOrMissingCell) {
    // The lines fail in turn on "yes" as a boolean, on a decimal comma in 0,75 and on the missing
    // last cell.
    for (const char* line : {"\t1018\tc\tButtonClick\t10\tyes\t0.75\t0.5\t100",
                             "\t1018\tc\tButtonClick\t10\tTrue\t0,75\t0.5\t100",
                             "\t1018\tc\tButtonClick\t10\tTrue\t0.75\t0.5"}) {
        DRSound row;
        std::string error;
        EXPECT_FALSE(row.ParseDataRow(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

}  // namespace
}  // namespace Zandrel
