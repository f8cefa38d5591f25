/*
 * Checks the two steps that fill a player part row. ParseDataRow reads the integer columns, and
 * Parse then turns them into enum fields, so code that uses the enums must call Parse first.
 */
#include "data/DRPlayerPart.h"

#include <gtest/gtest.h>

#include <string>

namespace Zandrel {
namespace {

// Uses EXPECT_TRUE because ASSERT_TRUE can't be used in a function that returns a value.
DRPlayerPart ParseRow(const std::string& line) {
    DRPlayerPart row;
    std::string error;
    EXPECT_TRUE(row.ParseDataRow(line, error)) << error;
    return row;
}

TEST(DRPlayerPartTest, ReadingLeavesTheTypedFieldsToParse) {
    DRPlayerPart row = ParseRow("\t7\tlong skirt\tSkirt\t1\t3\t1\t5");
    EXPECT_EQ(row.KeyName, "Skirt");
    EXPECT_EQ(row.Gender, 1);
    EXPECT_EQ(row.Part, 3);
    EXPECT_EQ(row.SuitType, 1);
    EXPECT_EQ(row.ConflictPart, 5);
    // The cells 1, 3, 1 and 5 are read, yet the enum fields still hold their defaults until Parse
    // runs.
    EXPECT_EQ(row.PartGender, PlayerPartGender::Boy);
    EXPECT_EQ(row.EPart, PlayerPart::Body);
    EXPECT_EQ(row.EConflictPart, PlayerPart::None);
    EXPECT_EQ(row.ESuitType, PlayerPartSuitType::None);
}

TEST(DRPlayerPartTest, ParseTypesTheColumns) {
    DRPlayerPart row = ParseRow("\t7\tlong skirt\tSkirt\t1\t3\t1\t5");
    // Parse returns the row itself, which allows chained calls such as hat.Parse().EPart below.
    EXPECT_EQ(&row.Parse(), &row);
    EXPECT_EQ(row.PartGender, PlayerPartGender::Girl);
    EXPECT_EQ(row.EPart, PlayerPart::Leg);
    EXPECT_EQ(row.EConflictPart, PlayerPart::BodyAndLeg);
    EXPECT_EQ(row.ESuitType, PlayerPartSuitType::BodyAndLeg);

    // Part numbers are not contiguous: 101 stands for the hat.
    DRPlayerPart hat = ParseRow("\t8\t\tCap\t0\t101\t0\t0");
    EXPECT_EQ(hat.Parse().EPart, PlayerPart::Hat);
}

TEST(DRPlayerPartTest, OnlyGenderOneIsAGirl) {
    const std::pair<int, PlayerPartGender> cases[] = {{0, PlayerPartGender::Boy},
                                                      {1, PlayerPartGender::Girl},
                                                      {2, PlayerPartGender::Boy},
                                                      {-1, PlayerPartGender::Boy}};
    for (const auto& [gender, expected] : cases) {
        DRPlayerPart row = ParseRow("\t1\t\tShirt\t" + std::to_string(gender) + "\t1\t0\t0");
        EXPECT_EQ(row.Parse().PartGender, expected) << gender;
    }
}

}  // namespace
}  // namespace Zandrel
