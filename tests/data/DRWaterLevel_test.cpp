/*
 * Checks that a growth stage row is read from text and from binary data and that its three part
 * ids can be looked up by slot or by position. The lookups work on a list built while parsing, so
 * a second parse has to rebuild it. A character row is checked for the same lookups. Bad arguments
 * give 0 and one logged error.
 */
#include "data/DRWaterLevel.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DRCharator.h"
#include "platform/framework/DataRowReaders.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// After the id 12 and the comment "Splash" come stage 2, cost 3, title, colour, animation, the
// part ids 21 to 23, attack 6 and hit points 30.
constexpr const char* StageTwo =
    "\t12\tSplash\t2\t3\twater_title_2\t#4FC3F7\tAni_Run\t21\t22\t23\t6\t30";

DRWaterLevel ParseStageTwo() {
    DRWaterLevel row;
    std::string error;
    EXPECT_TRUE(row.ParseDataRow(StageTwo, error)) << error;
    return row;
}

TEST(DRWaterLevelTest, ReadsEveryColumnInCellOrder) {
    DRWaterLevel row = ParseStageTwo();
    EXPECT_EQ(row.Id(), 12);
    EXPECT_EQ(row.LevelIndex, 2);
    EXPECT_EQ(row.LevelUpCost, 3);
    EXPECT_EQ(row.LevelTitle, "water_title_2");
    EXPECT_EQ(row.TitleColor, "#4FC3F7");
    EXPECT_EQ(row.AnimName, "Ani_Run");
    EXPECT_EQ(row.PartId0, 21);
    EXPECT_EQ(row.PartId1, 22);
    EXPECT_EQ(row.PartId2, 23);
    EXPECT_EQ(row.Attack, 6);
    EXPECT_EQ(row.Hp, 30);
}

TEST(DRWaterLevelTest, OffersThePartIdsBySlotAndByPosition) {
    DRWaterLevel row = ParseStageTwo();
    Zandrel::TestSupport::LogCapture log;
    EXPECT_EQ(row.PartIdCount(), 3);
    EXPECT_EQ(row.GetPartId(0), 21);
    EXPECT_EQ(row.GetPartId(2), 23);
    EXPECT_EQ(row.GetPartIdAt(1), 22);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DRWaterLevelTest, UnknownSlotsAndPositionsLogAnErrorAndGiveZero) {
    DRWaterLevel row = ParseStageTwo();
    // The member function pointer lets one table drive both lookups, which share a signature.
    struct Case {
        int (DRWaterLevel::*lookup)(int) const;
        int argument;
        std::string message;
    };
    // The positions run from 0 to 2, so 3 and -1 are just outside. The 21 in the last case is a
    // stored part id, not a slot, and is refused as such.
    const Case cases[] = {
        {&DRWaterLevel::GetPartIdAt, 3, "GetPartIdAt with invalid index '3'."},
        {&DRWaterLevel::GetPartIdAt, -1, "GetPartIdAt with invalid index '-1'."},
        {&DRWaterLevel::GetPartId, 7, "GetPartId with invalid id '7'."},
        {&DRWaterLevel::GetPartId, 21, "GetPartId with invalid id '21'."},
    };
    for (const Case& c : cases) {
        Zandrel::TestSupport::LogCapture log;
        EXPECT_EQ((row.*c.lookup)(c.argument), 0) << c.message;
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{c.message});
    }
}

TEST(DRWaterLevelTest, RebuildsThePartIdsAfterABinaryParse) {
    // Starts from a row that already holds 21, 22 and 23. Had the second parse appended its ids,
    // position 2 would still give 23 instead of 53.
    DRWaterLevel row = ParseStageTwo();
    BinaryRowWriter writer;
    writer.WriteInt(5);
    // Stage number 5, then a level-up cost of 15.
    for (int value : {5, 15}) {
        writer.WriteInt(value);
    }
    for (const char* text : {"water_title_5", "#FF7043", "Ani_Big"}) {
        writer.WriteString(text);
    }
    for (int value : {51, 52, 53, 25, 100}) {
        writer.WriteInt(value);
    }
    std::string error;
    ASSERT_TRUE(row.ParseDataRow(writer.Bytes(), error)) << error;
    EXPECT_EQ(row.Id(), 5);
    EXPECT_EQ(row.LevelUpCost, 15);
    EXPECT_EQ(row.AnimName, "Ani_Big");
    EXPECT_EQ(row.Hp, 100);
    EXPECT_EQ(row.GetPartId(0), 51);
    EXPECT_EQ(row.GetPartIdAt(2), 53);
}

TEST(DRCharatorTest, ReadsItsColumnsAndSharesThePartIdList) {
    DRCharator row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow("\t3\tRunner\t7\tAni_Walk\t11\t12\t13", error)) << error;
    EXPECT_EQ(row.FashionId, 7);
    EXPECT_EQ(row.MoveAnim, "Ani_Walk");
    EXPECT_EQ(row.GetPartIdAt(0), 11);
    EXPECT_EQ(row.GetPartId(2), 13);
    // Capturing starts after the valid lookups, just before the one meant to fail.
    Zandrel::TestSupport::LogCapture log;
    EXPECT_EQ(row.GetPartId(3), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetPartId with invalid id '3'."));
}

}  // namespace
}  // namespace Zandrel
