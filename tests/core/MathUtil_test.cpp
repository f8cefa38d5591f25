/*
 * Checks the random helpers, a looping ramp and the folding of angles. The random helpers draw
 * from one shared generator, which is seeded before each test. Several tests compare it with a
 * separate generator of the same seed, to show how many numbers were drawn and in what order.
 */
#include "core/MathUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/framework/Random.h"

namespace Zandrel::Kv {
namespace {

class MathUtilTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process; without a fixed seed the results would depend
    // on which tests ran before.
    void SetUp() override { Zandrel::Random::Shared().Seed(12345); }
};

TEST_F(MathUtilTest, IntegerRandomExcludesMax) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(MathUtil::Random(1, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    // An empty range returns its lower bound.
    EXPECT_EQ(MathUtil::Random(4, 4), 4);
}

TEST_F(MathUtilTest, FloatRandomStaysInItsRange) {
    // Start values lie outside the range on the wrong side, so the first draw replaces both.
    float low = 10, high = -10;
    for (int i = 0; i < 1000; ++i) {
        float value = MathUtil::Random(-2.0f, 3.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, -2.0f);
    EXPECT_LT(high, 3.0f);
    EXPECT_LT(low, -1.9f);  // the whole range is reached, not a corner of it
    EXPECT_GT(high, 2.9f);
}

TEST_F(MathUtilTest, AllDrawsShareOneSequence) {
    int first = MathUtil::Random(0, 1000000);
    Zandrel::Random::Shared().Seed(12345);
    EXPECT_EQ(Zandrel::Random::Shared().Range(0, 1000000), first);
}

TEST_F(MathUtilTest, RandomOneFormArrOfAnEmptyArrayDrawsNothing) {
    Zandrel::Random reference(12345);
    EXPECT_EQ(MathUtil::RandomOneFormArr(std::vector<int>{}), 0);
    EXPECT_EQ(MathUtil::RandomOneFormArr(std::vector<std::string>{}), "");
    // The reference generator has the same seed and has drawn nothing, so equal next numbers prove
    // that the empty arrays used none.
    EXPECT_EQ(Zandrel::Random::Shared().NextU64(), reference.NextU64());
}

TEST_F(MathUtilTest, RandomOneFormArrPicksEveryElement) {
    std::vector<int> values{4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(MathUtil::RandomOneFormArr(values));
    }
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
}

TEST_F(MathUtilTest, RandomSortArrSwapsTenTimesInPlace) {
    std::vector<int> single{5};
    EXPECT_EQ(MathUtil::RandomSortArr(single), std::vector<int>{5});

    // Seeded again because shuffling the single element above may have moved the generator on.
    Zandrel::Random::Shared().Seed(99);
    std::vector<int> values{1, 2, 3};
    std::vector<int>& result = MathUtil::RandomSortArr(values);
    EXPECT_EQ(&result, &values);
    EXPECT_TRUE(
        std::is_permutation(values.begin(), values.end(), std::vector<int>{1, 2, 3}.begin()));

    // Twenty draws were taken: replaying them on a copy of the generator gives the same order.
    Zandrel::Random replay(99);
    std::vector<int> expected{1, 2, 3};
    for (int i = 0; i < 10; ++i) {
        // The two draws are separate statements because their order matters. Equal indices are
        // possible, and that swap then changes nothing.
        int a = replay.Range(0, 3);
        int b = replay.Range(0, 3);
        std::swap(expected[a], expected[b]);
    }
    EXPECT_EQ(values, expected);
    // Equal next numbers show that exactly twenty draws were made, which comparing the order alone
    // would not.
    EXPECT_EQ(Zandrel::Random::Shared().NextU64(), replay.NextU64());
}

struct LoopCase {
    float t, interval, delay, expected;
};

// With interval 2 the cases fit a cycle of six: up from 0 to 1, at 1 until 3, down until 4, at 0
// until 6. So 3.5 gives 0.5, and 6.25 is 0.25 into the next round. With interval 0 the holds
// vanish, and 1.5 is halfway down. Times before the delay, and negative ones, give 0.
TEST_F(MathUtilTest, LinearLoop01RampsHoldsAndFalls) {
    const LoopCase cases[] = {
        {0.5f, 2, 0, 0.5f}, {1.5f, 2, 0, 1},      {3.5f, 2, 0, 0.5f}, {4.5f, 2, 0, 0},
        {0.2f, 2, 1, 0},    {6.25f, 2, 0, 0.25f}, {-3, 2, 0, 0},      {1.5f, 0, 0, 0.5f},
    };
    for (const LoopCase& c : cases) {
        EXPECT_FLOAT_EQ(MathUtil::LinearLoop01(c.t, c.interval, c.delay), c.expected)
            << "t=" << c.t << " interval=" << c.interval << " delay=" << c.delay;
    }
}

// Whole turns are taken off until the angle lies within -180 to 180, both ends included: 181
// becomes -179, while 540 ends at 180 and -540 at -180.
TEST_F(MathUtilTest, ClampEulerFoldsIntoHalfTurns) {
    const std::pair<float, float> cases[] = {
        {540, 180}, {-190, 170},  {180, 180}, {-180, -180},    {181, -179},
        {720, 0},   {-540, -180}, {45, 45},   {3600.5f, 0.5f},
    };
    for (auto [value, expected] : cases) {
        EXPECT_FLOAT_EQ(MathUtil::ClampEuler(value), expected) << value;
    }
}

TEST_F(MathUtilTest, ClampEulerEndsOnHugeAndNonFiniteAngles) {
    // Near 1e30 neighbouring floats are much further apart than 360, so taking off one turn at a
    // time would not change the value and would never end.
    float huge = MathUtil::ClampEuler(1e30f);
    EXPECT_GE(huge, -180);
    EXPECT_LE(huge, 180);
    EXPECT_TRUE(std::isinf(MathUtil::ClampEuler(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(MathUtil::ClampEuler(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace Zandrel::Kv
