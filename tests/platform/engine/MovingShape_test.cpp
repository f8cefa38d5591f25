/*
 * Checks that a MovingShape, made once from a collider, stays equal to the shape the collider
 * would compute afresh while its object changes position only. Each case sets up a parent, a pose
 * and a collider, then walks the object through several local positions, calling Follow after each
 * one. Results are compared with SameBits and not with a tolerance, so a different rounding or the
 * sign of a zero counts as a failure.
 */
#include "platform/engine/MovingShape.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/Transform.h"

namespace Zandrel {
namespace {

// Where the collider's object hangs and what it is.
struct MovingShapeCase {
    const char* Name;
    // When false, no parent is made and the three Parent fields below are not read.
    bool HasParent = false;
    Vector3 ParentPosition{};
    Vector3 ParentEuler{};
    Vector3 ParentScale = Vector3::One();
    Vector3 OwnEuler{};
    Vector3 OwnScale = Vector3::One();
    ColliderType Type = ColliderType::Capsule;
    // Off centre on all three axes, so turning or stretching the object also shifts the shape's
    // centre.
    Vector3 Center{0.1f, 1, -0.3f};
};

class MovingShapeTest : public ::testing::TestWithParam<MovingShapeCase> {};

TEST_P(MovingShapeTest, FollowsBitForBitAsTheColliderMakesItAgain) {
    const MovingShapeCase& c = GetParam();
    Engine engine;
    GameObject* body = engine.CreateGameObject("Body");
    if (c.HasParent) {
        GameObject* parent = engine.CreateGameObject("Parent");
        parent->transform()->SetPosition(c.ParentPosition);
        parent->transform()->SetRotation(Quaternion::Euler(c.ParentEuler));
        parent->transform()->SetLocalScale(c.ParentScale);
        body->transform()->SetParent(parent->transform(), false);
    }
    // Set after the parent is attached, so these values are relative to it.
    body->transform()->SetLocalRotation(Quaternion::Euler(c.OwnEuler));
    body->transform()->SetLocalScale(c.OwnScale);
    auto* collider = body->AddComponent<Collider>();
    collider->Type = c.Type;
    collider->Center = c.Center;
    collider->Radius = 0.4f;
    collider->Height = 1.7f;

    // Made only once the rotation, the scale and the collider's settings are final; from here on
    // the loop changes nothing but the local position.
    MovingShape shape(*collider);
    // Zeros of either sign, small and large steps, and a point where the sum comes to zero.
    const Vector3 positions[] = {{0, 0, 0},
                                 {-0.0f, -1.25f, -2},
                                 {0.37f, -1.25f, 8.1f},
                                 {1e-7f, 3, -2},
                                 {-412.5f, 0.02f, 77}};
    // One MovingShape goes through all the positions in turn, so an error carried over from an
    // earlier step would show in a later one.
    for (const Vector3& position : positions) {
        body->transform()->SetLocalPosition(position);
        shape.Follow();
        const WorldShape made = collider->ComputeWorldShape();
        // Adds the position to a failure's message, since the checks below are the same for each
        // one.
        SCOPED_TRACE(testing::Message() << position.x << ", " << position.y << ", " << position.z);
        EXPECT_TRUE(SameBits(shape.Shape().Center, made.Center));
        EXPECT_TRUE(SameBits(shape.Shape().A, made.A));
        EXPECT_TRUE(SameBits(shape.Shape().B, made.B));
        EXPECT_TRUE(SameBits(shape.Shape().Radius, made.Radius));
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(SameBits(shape.Shape().Axes[k], made.Axes[k]));
        }
    }
}

// Fields left out keep their defaults, so "Root" is an unturned capsule without a parent. In the
// minus-sign case, -0 + -0 stays -0 while -0 + +0 gives +0, so one stray positive zero in a sum
// changes the bits. The names become test name suffixes, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Placements, MovingShapeTest,
    ::testing::Values(MovingShapeCase{.Name = "Root"},
                      MovingShapeCase{.Name = "RootTurnedAndStretched",
                                      .OwnEuler = {10, 35, -5},
                                      .OwnScale = {1.5f, 0.8f, 1.2f}},
                      MovingShapeCase{.Name = "UnderAPlainParent", .HasParent = true},
                      MovingShapeCase{.Name = "UnderAMovedParent",
                                      .HasParent = true,
                                      .ParentPosition = {3, -0.5f, 12},
                                      .OwnEuler = {0, 90, 0}},
                      MovingShapeCase{.Name = "UnderATurnedStretchedParent",
                                      .HasParent = true,
                                      .ParentPosition = {-2, 1, 0.25f},
                                      .ParentEuler = {20, -70, 15},
                                      .ParentScale = {2, 0.5f, 1.3f},
                                      .OwnEuler = {-15, 40, 5},
                                      .OwnScale = {0.9f, 1.1f, 1}},
                      MovingShapeCase{.Name = "SphereUnderATurnedParent",
                                      .HasParent = true,
                                      .ParentPosition = {1, 2, 3},
                                      .ParentEuler = {0, 45, 0},
                                      .Type = ColliderType::Sphere},
                      // Every term of a sum a zero of the minus sign: the sum's sign then shows.
                      MovingShapeCase{.Name = "ZerosOfTheMinusSign",
                                      .HasParent = true,
                                      .ParentPosition = {-0.0f, -0.0f, -0.0f},
                                      .Center = {-0.0f, -1, -0.3f}}),
    [](const testing::TestParamInfo<MovingShapeCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace Zandrel
