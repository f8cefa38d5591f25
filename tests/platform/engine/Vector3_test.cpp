/*
 * Checks the 3D vector's products, lengths, interpolation and operators, comparing whole vectors
 * with the Near helper and single numbers with gtest's float comparison.
 */
#include "platform/engine/Vector3.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

// These cases fix the handedness: right cross up gives forward, and swapping the operands flips
// the sign. Parallel vectors give zero.
TEST(Vector3Test, CrossFollowsTheEngineAxes) {
    struct Case {
        Vector3 a, b, expected;
    };
    const std::vector<Case> cases = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), -Vector3::Forward()},
        {{2, 0, 0}, {2, 0, 0}, Vector3::Zero()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.expected));
    }
}

TEST(Vector3Test, LengthsAndDirections) {
    const Vector3 v{3, 4, 12};
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 169);
    EXPECT_FLOAT_EQ(v.Magnitude(), 13);
    EXPECT_TRUE(Near(v.Normalized(), {3.0f / 13, 4.0f / 13, 12.0f / 13}));
    // A zero vector has no direction, and dividing by its length would give NaN, so zero is
    // expected back.
    EXPECT_TRUE(Near(Vector3::Zero().Normalized(), Vector3::Zero()));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12);
}

TEST(Vector3Test, LerpClampsItsFactor) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, -20, 4};
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), {2.5f, -5, 1}));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1), a));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2), b));
}

TEST(Vector3Test, Arithmetic) {
    Vector3 v{1, 2, 3};
    v += {1, 1, 1};
    v *= 2;
    EXPECT_TRUE(Near(v, {4, 6, 8}));
    // {4, 6, 8} / 2 is {2, 3, 4}, less one is {1, 2, 3}; v itself stays unchanged for the next
    // check.
    EXPECT_TRUE(Near(v / 2 - Vector3::One(), {1, 2, 3}));
    EXPECT_TRUE(Near(0.5f * v, {2, 3, 4}));
}

}  // namespace
}  // namespace Zandrel
