/*
 * Checks collider geometry by comparing world bounds, overlap answers and contact results with
 * values worked out by hand. The bounds and overlap tests pose Collider components through an
 * Engine's transforms, while the contact tests fill WorldShape values directly and pass them to
 * FindContact, with no engine involved. Many cases come in pairs just inside and just outside a
 * limit, so a small error in a radius, an axis or a scale flips one of them. Pairs of colliders
 * are asked in both directions, since the answer must not depend on which one is asked.
 */
#include "platform/engine/Collider.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

// Scale, turn and centre all have to reach the bounds. For the box, half sizes (0.5, 1, 2) double
// to (1, 2, 4) and the turn swaps x and z; around the world centre (0, 2, 98) that gives x -4 to
// 4, y 0 to 4 and z 97 to 99. The flat capsule is lower than its own diameter, so it must come out
// the same as the sphere.
TEST(ColliderTest, WorldBoundsFollowTheShapeAndTheTransform) {
    struct Case {
        const char* name;
        ColliderType type;
        Vector3 size;
        float radius;
        float height;
        Vector3 min;
        Vector3 max;
    };
    // Under a parent at (0, 0, 100), turned 90 degrees about y and scaled by 2; the collider's
    // own object sits at local (1, 0, 0) (world (0, 0, 98)) with its centre 1 up.
    const Case cases[] = {
        {"box", ColliderType::Box, {1, 2, 4}, 0, 0, {-4, -0, 97}, {4, 4, 99}},
        {"sphere", ColliderType::Sphere, {}, 0.5f, 0, {-1, 1, 97}, {1, 3, 99}},
        {"capsule", ColliderType::Capsule, {}, 0.5f, 3, {-1, -1, 97}, {1, 5, 99}},
        {"flat capsule", ColliderType::Capsule, {}, 0.5f, 0.2f, {-1, 1, 97}, {1, 3, 99}},
    };
    Engine engine;
    GameObject* parent = engine.CreateGameObject("END");
    parent->transform()->SetLocalPosition({0, 0, 100});
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* object = engine.CreateGameObject("Boss1", parent->transform());
    object->transform()->SetLocalPosition({1, 0, 0});
    Collider* collider = object->AddComponent<Collider>();
    collider->Center = {0, 1, 0};
    for (const Case& c : cases) {
        // One collider is reshaped for every case, so the bounds must follow its current fields
        // and not those of an earlier call.
        collider->Type = c.type;
        collider->Size = c.size;
        collider->Radius = c.radius;
        collider->Height = c.height;
        const Bounds bounds = collider->WorldBounds();
        EXPECT_TRUE(Near(bounds.Min, c.min)) << c.name;
        EXPECT_TRUE(Near(bounds.Max, c.max)) << c.name;
    }
}

// Boxes are apart as soon as one axis separates them: the last one overlaps in x and y but ends at
// z = -0.5, short of 0. A box wholly inside another also counts as overlapping.
TEST(ColliderTest, BoundsOverlapIncludesTouchingFaces) {
    const Bounds a{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(a.Intersects({{1, 0.5f, 0.5f}, {2, 2, 2}}));
    EXPECT_TRUE(a.Intersects({{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}}));
    EXPECT_FALSE(a.Intersects({{1.01f, 0, 0}, {2, 1, 1}}));
    EXPECT_FALSE(a.Intersects({{0, 0, -2}, {1, 1, -0.5f}}));
    EXPECT_TRUE(Near(a.Center(), {0.5f, 0.5f, 0.5f}));
}

// Two posed colliders on their own objects.
class ColliderOverlapTest : public ::testing::Test {
protected:
    // Leaves the sizes at the component's defaults; a test that needs others sets them on the
    // returned collider. Without angles the shape stays aligned with the world axes.
    Collider* Make(ColliderType type, Vector3 position, Vector3 eulerDegrees = {}) {
        GameObject* object = m_engine.CreateGameObject("Shape");
        object->transform()->SetPosition(position);
        object->transform()->SetRotation(Quaternion::Euler(eulerDegrees));
        Collider* collider = object->AddComponent<Collider>();
        collider->Type = type;
        return collider;
    }

    Engine m_engine;
};

TEST_F(ColliderOverlapTest, RotatedBoxAgainstSphereNearItsCorners) {
    struct Case {
        const char* name;
        Vector3 sphereCenter;
        float radius;
        bool hits;
    };
    // A 2 m cube turned 45 degrees about y: its corners point along x and z (at 1.414), its
    // faces along the diagonals (at 1), so its world box has empty corners.
    const Case cases[] = {
        {"just past the x corner", {1.414f + 0.45f, 0, 0}, 0.5f, true},
        {"off the x corner", {1.414f + 0.45f, 0, 0}, 0.4f, false},
        {"over the z corner", {0, 1.2f, 1.3f}, 0.3f, true},
        {"the empty corner of its world box", {1, 0, 1}, 0.4f, false},
        {"reaching the diagonal face", {1, 0, 1}, 0.43f, true},
        {"above the top face", {1, 1.39f, 0}, 0.4f, true},
        {"by the top edge, apart", {0.8f, 1.2f, 0.8f}, 0.2f, false},
        {"by the top edge", {0.8f, 1.2f, 0.8f}, 0.25f, true},
        {"inside", {0.3f, 0.2f, -0.4f}, 0.1f, true},
    };
    Collider* box = Make(ColliderType::Box, {}, {0, 45, 0});
    box->Size = {2, 2, 2};
    Collider* sphere = Make(ColliderType::Sphere, {});
    for (const Case& c : cases) {
        sphere->transform()->SetPosition(c.sphereCenter);
        sphere->Radius = c.radius;
        // Asked both ways, since either collider may be the one that runs the test.
        EXPECT_EQ(box->Overlaps(*sphere), c.hits) << c.name;
        EXPECT_EQ(sphere->Overlaps(*box), c.hits) << c.name;
    }
}

TEST_F(ColliderOverlapTest, ScaleStretchesTheShapes) {
    // Half-size box scaled 4 along x: reaches x = 2; a sphere scaled 3 has radius 1.5.
    Collider* box = Make(ColliderType::Box, {});
    box->transform()->SetLocalScale({4, 1, 1});
    Collider* sphere = Make(ColliderType::Sphere, {3.4f, 0, 0});
    sphere->transform()->SetLocalScale({3, 3, 3});
    // The sphere reaches back to 3.4 - 1.5 = 1.9, inside the box's 2; moved to 3.6 it stops at
    // 2.1.
    EXPECT_TRUE(box->Overlaps(*sphere));
    sphere->transform()->SetPosition({3.6f, 0, 0});
    EXPECT_FALSE(box->Overlaps(*sphere));
}

// The capsule ends at x = 1.5, so a box face at 1.95 - 0.5 = 1.45 touches and one at 1.55 does
// not. By the round end the box corner (1.4, 0.4) is 0.566 from the cap's centre (1, 0), beyond
// the radius, and (1.3, 0.3) is 0.424 from it. The turned box reaches up by 0.707: from -1.15 to
// -0.443, past the capsule's underside at -0.5, but from -1.25 only to -0.543.
TEST_F(ColliderOverlapTest, CapsuleAgainstBoxSphereAndCapsule) {
    struct Case {
        const char* name;
        ColliderType otherType;
        Vector3 otherPosition;
        Vector3 otherEuler;
        bool hits;
    };
    // The capsule lies along x (turned 90 degrees about z): core from x = -1 to 1, radius
    // 0.5. The others: a 1 m box, a 0.5 sphere, an upright 2 m capsule.
    const Case cases[] = {
        {"box beyond the end cap", ColliderType::Box, {1.95f, 0, 0}, {}, true},
        {"box past the end cap", ColliderType::Box, {2.05f, 0, 0}, {}, false},
        {"box corner by the round end", ColliderType::Box, {1.9f, 0.9f, 0}, {}, false},
        {"box corner into the round end", ColliderType::Box, {1.8f, 0.8f, 0}, {}, true},
        {"box under the middle", ColliderType::Box, {0, -0.95f, 0}, {}, true},
        {"box turned so its edge dips in", ColliderType::Box, {0, -1.15f, 0}, {0, 0, 45}, true},
        {"box turned, edge short", ColliderType::Box, {0, -1.25f, 0}, {0, 0, 45}, false},
        {"sphere by the side", ColliderType::Sphere, {0.5f, 0, 0.99f}, {}, true},
        {"sphere off the end", ColliderType::Sphere, {2.01f, 0, 0}, {}, false},
        {"capsule standing on it", ColliderType::Capsule, {0, 1.49f, 0}, {}, true},
        {"capsule standing above", ColliderType::Capsule, {0, 1.51f, 0}, {}, false},
        {"capsules crossing", ColliderType::Capsule, {0.5f, 0, 0}, {90, 0, 0}, true},
        {"capsule past the end, tilted", ColliderType::Capsule, {2.7f, 0.6f, 0}, {0, 0, 45}, false},
    };
    Collider* capsule = Make(ColliderType::Capsule, {}, {0, 0, 90});
    // Height includes both round ends: 3 less two radii of 0.5 leaves the 2 m core.
    capsule->Height = 3;
    for (const Case& c : cases) {
        Collider* other = Make(c.otherType, c.otherPosition, c.otherEuler);
        EXPECT_EQ(capsule->Overlaps(*other), c.hits) << c.name;
        EXPECT_EQ(other->Overlaps(*capsule), c.hits) << c.name;
        m_engine.Destroy(other->gameObject());
    }
}

// The diamond at (2.2, 0, 2.2) overlaps the cube along x, as 2.2 - 1.414 is less than 1. Along the
// diagonal the centres are 3.111 apart and the shapes reach only 1.414 + 1 = 2.414, so the
// diamond's own face axis must be tested. At (1.6, 0, 1.6) that distance is 2.263 and they meet.
TEST_F(ColliderOverlapTest, BoxesSeparateOnAnyAxis) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 euler;
        bool hits;
    };
    // Against a 2 m cube at the origin, another 2 m cube.
    const Case cases[] = {
        {"faces touching", {2, 0.5f, 0}, {}, true},
        {"faces apart", {2.01f, 0, 0}, {}, false},
        {"diamond corner in", {2.3f, 0, 0}, {0, 45, 0}, true},
        {"diamond face misses the corner", {2.2f, 0, 2.2f}, {0, 45, 0}, false},
        {"diamond face over the corner", {1.6f, 0, 1.6f}, {0, 45, 0}, true},
        // Turned about y and x: only an edge-edge axis keeps these apart.
        {"edges skew, apart", {2.2f, 2.2f, 0}, {45, 45, 0}, false},
        {"edges skew, meeting", {1.7f, 1.7f, 0}, {45, 45, 0}, true},
    };
    Collider* box = Make(ColliderType::Box, {});
    box->Size = {2, 2, 2};
    for (const Case& c : cases) {
        Collider* other = Make(ColliderType::Box, c.position, c.euler);
        other->Size = {2, 2, 2};
        EXPECT_EQ(box->Overlaps(*other), c.hits) << c.name;
        EXPECT_EQ(other->Overlaps(*box), c.hits) << c.name;
        m_engine.Destroy(other->gameObject());
    }
}

// The normal points from the second shape towards the first, so swapping the arguments turns it
// round. At height 0.4 the ball dips 0.1 into the floor; at -0.2 its centre is already 0.2 below
// the top, and the depth grows to 0.7.
TEST(ShapeContactTest, NormalAndDepthSeparateTheShapes) {
    WorldShape floor;
    floor.IsBox = true;
    floor.Center = {0, -0.5f, 0};
    floor.HalfExtents = {10, 0.5f, 10};
    WorldShape ball;
    ball.A = ball.B = {3, 0.4f, 0};
    ball.Radius = 0.5f;
    // Shallow: the centre is outside; deep: the centre is inside, out through the top.
    for (float height : {0.4f, -0.2f}) {
        // Equal ends make the core a single point, which turns the capsule shape into a sphere.
        ball.A = ball.B = {3, height, 0};
        const std::optional<ShapeContact> contact = FindContact(ball, floor);
        // Stops the test here, because the lines below read through the optional.
        ASSERT_TRUE(contact.has_value()) << height;
        EXPECT_TRUE(Near(contact->Normal, Vector3::Up())) << height;
        EXPECT_NEAR(contact->Depth, 0.5f - height, 1e-4f) << height;
        const std::optional<ShapeContact> reversed = FindContact(floor, ball);
        ASSERT_TRUE(reversed.has_value());
        EXPECT_TRUE(Near(reversed->Normal, -Vector3::Up())) << height;
    }
}

// A capsule's core segment against a 2 m cube at the origin, in world shapes: where on the
// segment the cube comes nearest decides the normal and the depth.
struct CoreCase {
    const char* name;
    Vector3 a;
    Vector3 b;
    float radius;
    // Turn of the cube about y; the capsule's ends are given in world space and do not turn with
    // it.
    float turnedDegrees;
    Vector3 normal;
    // The radius less the shortest distance from the core to the cube, as the core stays outside
    // it in these cases.
    float depth;
};

class CapsuleCoreTest : public ::testing::TestWithParam<CoreCase> {};

// Builds both shapes by hand and passes the capsule first, so the expected normal leads from the
// cube to the capsule.
TEST_P(CapsuleCoreTest, MeetsTheBoxWhereItsCoreComesNearest) {
    const CoreCase& c = GetParam();
    WorldShape box;
    box.IsBox = true;
    const Quaternion turn = Quaternion::Euler(0, c.turnedDegrees, 0);
    // The three axes must come from the same turn to stay perpendicular; the half extents are
    // measured along them.
    box.Axes[0] = turn * Vector3::Right();
    box.Axes[1] = turn * Vector3::Up();
    box.Axes[2] = turn * Vector3::Forward();
    box.HalfExtents = {1, 1, 1};
    WorldShape capsule;
    capsule.A = c.a;
    capsule.B = c.b;
    capsule.Radius = c.radius;
    const std::optional<ShapeContact> contact = FindContact(capsule, box);
    ASSERT_TRUE(contact.has_value());
    EXPECT_TRUE(Near(contact->Normal, c.normal))
        << contact->Normal.x << " " << contact->Normal.y << " " << contact->Normal.z;
    EXPECT_NEAR(contact->Depth, c.depth, 1e-5f);
}

// The cases cover a face, an edge and a corner. EndNearACorner stops 0.2 short of the corner on
// every axis, a distance of 0.2 times sqrt 3 = 0.346, and its normal has three equal parts.
// LyingOnTheTopFace has its whole core 0.3 above the face, so each point of it is equally near.
INSTANTIATE_TEST_SUITE_P(
    Cores, CapsuleCoreTest,
    ::testing::Values(
        CoreCase{"LyingOnTheTopFace", {-0.5f, 1.3f, 0}, {0.5f, 1.3f, 0}, 0.5f, 0, {0, 1, 0}, 0.2f},
        CoreCase{"EndByTheSideFace", {1.2f, 0, 0}, {3, 0, 0}, 0.5f, 0, {1, 0, 0}, 0.3f},
        // The core passes the edge x = y = 1 nearest at (2.691, 2.015), 1.972 away, between
        // its ends.
        CoreCase{"SlantingPastAnEdge",
                 {1.5f, 4, 0.2f},
                 {3, 1.5f, 0.2f},
                 2.2f,
                 0,
                 {0.85749293f, 0.51449576f, 0},
                 2.2f - 1.97223373f},
        CoreCase{"EndNearACorner",
                 {3, 3, 3},
                 {1.2f, 1.2f, 1.2f},
                 0.5f,
                 0,
                 {0.57735027f, 0.57735027f, 0.57735027f},
                 0.5f - 0.34641016f},
        // Turned 45 degrees the cube's edge points along x, reaching x = sqrt 2.
        CoreCase{"AcrossATurnedCubesEdge",
                 {1.5f, -0.5f, 0},
                 {1.5f, 0.5f, 0},
                 0.2f,
                 45,
                 {1, 0, 0},
                 0.2f - (1.5f - 1.41421356f)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
