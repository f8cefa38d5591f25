/*
 * Checks that Random repeats itself for a seed, keeps to its bounds and spreads its values. The
 * seeds are fixed, so the statistical limits see the same numbers on every run.
 */
#include "platform/framework/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace Zandrel {
namespace {

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
    Random a(2024), b(2024), c(2025);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint64_t value = a.NextU64();
        EXPECT_EQ(value, b.NextU64());
        // One difference in 100 draws is enough, as two seeds may agree on a single value.
        differs = differs || value != c.NextU64();
    }
    EXPECT_TRUE(differs);

    a.Seed(5);
    b.Seed(5);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(RandomTest, RangeCoversItsValuesEvenly) {
    Random random(1);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        // The upper bound is left out, so the values are -2 to 2 and adding 2 gives an index from
        // 0 to 4. Each should come up about 50000 / 5 = 10000 times.
        int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        ++counts[static_cast<size_t>(value + 2)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, 10000, 500);
    }
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(random.Range(7, 7), 7);
    EXPECT_EQ(random.Range(7, 3), 7);
    // The width of this range, 4294967295, does not fit in an int.
    EXPECT_GE(random.Range(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(RandomTest, NextDoubleStaysBelowOne) {
    Random random(3);
    double low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        double value = random.NextDouble();
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, 0.0);
    EXPECT_LT(high, 1.0);
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}

}  // namespace
}  // namespace Zandrel
