/*
 * Checks the 2D vector's lengths, dot product, distance and interpolation against results easily
 * worked by hand.
 */
#include "platform/engine/Vector2.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

TEST(Vector2Test, LengthsDotAndLerp) {
    const Vector2 v{3, 4};
    EXPECT_FLOAT_EQ(v.Magnitude(), 5);
    EXPECT_FLOAT_EQ(v.Normalized().x, 0.6f);
    EXPECT_FLOAT_EQ(v.Normalized().y, 0.8f);
    EXPECT_FLOAT_EQ(Vector2::Zero().Normalized().Magnitude(), 0);
    EXPECT_FLOAT_EQ(Vector2::Dot(v, {-4, 3}), 0);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
    const Vector2 half = Vector2::Lerp({0, 0}, {2, -8}, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 1);
    EXPECT_FLOAT_EQ(half.y, -4);
    // A factor of 3 is held to 1, so y stops at -8 instead of running on to -24.
    EXPECT_FLOAT_EQ(Vector2::Lerp({0, 0}, {2, -8}, 3).y, -8);
}

}  // namespace
}  // namespace Zandrel
