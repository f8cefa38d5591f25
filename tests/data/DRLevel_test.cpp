/*
 * Checks that a level row takes its id and scene name from a text line or from binary data. The
 * text form has a comment cell between the two, the binary form has none.
 */
#include "data/DRLevel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/DataRowReaders.h"

namespace Zandrel {
namespace {

TEST(DRLevelTest, ReadsTheIdAndTheUnquotedSceneNameAndSkipsTheCommentCell) {
    DRLevel row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow("\t1\t\"Level one\"\t\"Level1\"", error)) << error;
    EXPECT_EQ(row.Id(), 1);
    EXPECT_EQ(row.SceneName, "Level1");

    // Parsing into the same row replaces its values. Quotes around a name are dropped, but spaces
    // around an unquoted one are kept.
    ASSERT_TRUE(row.ParseDataRow("\t2\tany text at all: 12, True, \"x\"\t Level 2 ", error))
        << error;
    EXPECT_EQ(row.Id(), 2);
    EXPECT_EQ(row.SceneName, " Level 2 ");
}

TEST(DRLevelTest, FailsWithoutTheSceneNameCell) {
    DRLevel row;
    std::string error;
    EXPECT_FALSE(row.ParseDataRow("\t1\tcomment", error));
    EXPECT_FALSE(error.empty());
}

TEST(DRLevelTest, ReadsTheBinaryFormatWithoutACommentCell) {
    BinaryRowWriter writer;
    // The writes must follow the column order.
    writer.WriteInt(300);
    writer.WriteString("Level3");
    DRLevel row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow(writer.Bytes(), error)) << error;
    EXPECT_EQ(row.Id(), 300);
    EXPECT_EQ(row.SceneName, "Level3");
}

}  // namespace
}  // namespace Zandrel
