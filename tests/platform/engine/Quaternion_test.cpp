/*
 * Checks rotations against hand-worked turns of the axes, against chains of single-axis turns, and
 * by undoing or splitting them. Angles are in degrees, and a vector of angles holds pitch about
 * right in x, yaw about up in y and roll about forward in z. In a product the right-hand factor
 * acts first, whether it is a vector or another quaternion. Results are compared through the
 * vectors they turn, with Near, or as whole rotations, with SameRotation. The tests share no
 * state.
 */
#include "platform/engine/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace Zandrel {
namespace {

using TestSupport::Near;
using TestSupport::SameRotation;

TEST(QuaternionTest, EulerTurnsTheAxesTheGameExpects) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The single-axis rows fix the signs: positive yaw takes forward to right, positive pitch
    // takes forward down and positive roll takes right up. The two-axis rows fix the order, which
    // single turns can't show.
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, -90, 0}, Vector3::Forward(), -Vector3::Right()},
        {{0, 180, 0}, Vector3::Forward(), -Vector3::Forward()},
        {{90, 0, 0}, Vector3::Forward(), -Vector3::Up()},
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        // Pitch first, then yaw: down stays down; up pitches to forward, then yaws to right.
        {{90, 90, 0}, Vector3::Forward(), -Vector3::Up()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << "Euler" << ::testing::PrintToString(c.euler);
    }
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
    // Three unequal, non-zero components, so that a swapped order or a flipped sign moves the
    // result visibly.
    const Vector3 v{0.3f, -0.7f, 0.2f};
    const Quaternion combined = Quaternion::Euler(30, 50, 70);
    // The innermost product acts first: 70 about forward, then 30 about right, then 50 about up.
    // The nesting must stay as it is, since turns about different axes don't commute.
    const Vector3 stepwise = Quaternion::AngleAxis(50, Vector3::Up()) *
                             (Quaternion::AngleAxis(30, Vector3::Right()) *
                              (Quaternion::AngleAxis(70, Vector3::Forward()) * v));
    EXPECT_TRUE(Near(combined * v, stepwise));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Angles come back in the range from 0 to 360, so 350 is expected as 350 and not -10. Each
    // pitch stays within 90 degrees of level, because a steeper one has a second triple for the
    // same rotation: pitch 100 equals pitch 80 with yaw and roll both turned by 180.
    const std::vector<Vector3> angles = {
        {0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 45, 10}, {80, 200, 300}, {30, 0, 179},
    };
    for (const Vector3& a : angles) {
        const Vector3 back = Quaternion::Euler(a).EulerAngles();
        EXPECT_TRUE(Near(back, a, 0.02f)) << ::testing::PrintToString(a);
    }
    // Straight down: yaw and roll share an axis, but the rotation survives.
    const Quaternion down = Quaternion::Euler(90, 30, 20);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(down.EulerAngles()), down));
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // The directions needn't be of unit length, and two of them run straight along the up vector,
    // where up says nothing about the roll. One case asks for a tilted up.
    const std::vector<Case> cases = {
        {{0, 0, 1}, Vector3::Up()},  {{1, 0, 0}, Vector3::Up()}, {{-1, 0, -1}, Vector3::Up()},
        {{1, 2, 3}, Vector3::Up()},  {{0, 1, 0}, Vector3::Up()}, {{0, 0, 1}, {1, 1, 0}},
        {{0, -1, 0}, Vector3::Up()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 forward = q * Vector3::Forward();
        const Vector3 up = q * Vector3::Up();
        // Forward has to match exactly, while up is bent as far as needed to stay at a right angle
        // to it.
        EXPECT_TRUE(Near(forward, c.forward.Normalized())) << ::testing::PrintToString(c.forward);
        EXPECT_NEAR(Vector3::Dot(forward, up), 0, 1e-4f);
        // Up leans towards the requested up unless forward is parallel to it.
        if (Vector3::Cross(c.forward, c.up).SqrMagnitude() > 1e-6f) {
            EXPECT_GT(Vector3::Dot(up, c.up), 0);
        }
    }
    // No roll here: the call below passes just a direction, so a roll could not be recovered from
    // it.
    const Quaternion turned = Quaternion::Euler(20, 130, 0);
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(turned * Vector3::Forward()), turned));
    // A zero vector has no direction to look in, and the result is then the identity.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
}

TEST(QuaternionTest, SlerpHitsItsEndpointsAndHalfway) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 110, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0)));
    // A fraction above 1 is clamped, so 7 ends at b instead of turning on past it.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 7), b));
    // The short way round, even when b is written with the opposite sign.
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 60, 0)));
}

TEST(QuaternionTest, NlerpHitsItsEndpointsAndTurnsTheShortWay) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 110, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Nlerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Nlerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Nlerp(a, b, 7), b));
    // Halfway by the blend of two rotations of equal weight is also halfway by angle.
    EXPECT_TRUE(SameRotation(Quaternion::Nlerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0)));
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Nlerp(a, negated, 0.5f), Quaternion::Euler(0, 60, 0)));
    // The straight blend of two unit quaternions is shorter than 1: these are 50 degrees apart as
    // four-dimensional vectors, so at 0.1 the length would be about 0.967. The result must be
    // normalized to pass.
    const Quaternion step = Quaternion::Nlerp(a, b, 0.1f);
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(step, step)), 1, 1e-5f);
}

TEST(QuaternionTest, InverseAndComposition) {
    const Quaternion q = Quaternion::Euler(25, -60, 15);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(q.Inverse() * (q * v), v));
    EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity()));
    // The same two quarter turns are composed both ways round and send forward to different axes.
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // pitch first (forward goes down), then yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), -Vector3::Up()));
    // yaw first (forward goes right), then pitch leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), yaw), 90, 1e-3f);
}

}  // namespace
}  // namespace Zandrel
