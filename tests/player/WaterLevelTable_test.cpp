/*
 * Pins how an energy count picks a stage, numbered from 1, and how it becomes a progress fraction
 * from 0 to 1.
 */
#include "player/WaterLevelTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zandrel {
namespace {

// The shipped stages begin at 0, 3, 6, 10 and 15 energy.
const std::vector<int> ShippedCosts = {0, 3, 6, 10, 15};

struct StageCase {
    const char* name;
    int count;
    int current;
    int level;
};

class WaterLevelStageTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(WaterLevelStageTest, PicksTheHighestStageTheCountReaches) {
    const StageCase& c = GetParam();
    // A count of 14 lies between the costs 10 and 15 and gives stage 4. The current stage does not
    // hold the result up: count 0 with current stage 3 gives 1.
    EXPECT_EQ(WaterLevelTable::LevelFor(ShippedCosts, c.count, c.current), c.level);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, WaterLevelStageTest,
                         ::testing::Values(StageCase{"Zero", 0, 3, 1}, StageCase{"Two", 2, 1, 1},
                                           StageCase{"Three", 3, 1, 2},
                                           StageCase{"JustBelowTop", 14, 1, 4},
                                           StageCase{"Fifteen", 15, 1, 5},
                                           StageCase{"AboveTop", 16, 2, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaterLevelTableTest, ACountBelowTheFirstCostKeepsTheStage) {
    // Count 1 reaches no cost, so the current stage 3 comes back; count 5 meets the second cost
    // exactly and gives 2.
    EXPECT_EQ(WaterLevelTable::LevelFor({2, 5, 9}, 1, 3), 3);
    EXPECT_EQ(WaterLevelTable::LevelFor({2, 5, 9}, 5, 3), 2);
}

TEST(WaterLevelTableTest, ProgressIsTheShareOfTheTopCost) {
    // 6 / 15 is 0.4; 20 / 15 is cut to 1 and a negative count to 0.
    EXPECT_FLOAT_EQ(WaterLevelTable::Progress(ShippedCosts, 6), 0.4f);
    EXPECT_FLOAT_EQ(WaterLevelTable::Progress(ShippedCosts, 20), 1);
    EXPECT_FLOAT_EQ(WaterLevelTable::Progress(ShippedCosts, -2), 0);
}

}  // namespace
}  // namespace Zandrel
