/*
 * Checks the transform hierarchy: local and world values, reparenting, name paths, and what a
 * transform remembers between calls. The plain cases share an engine fixture and mostly compare
 * with a tolerance. The parameterised suites apply a change or a value from a table and compare
 * with a result reached by a longer route, in places to the bit. Several tests read world values
 * before a change on purpose, because a remembered value can only turn out stale if it was asked
 * for earlier.
 */
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::LogCapture;

using TestSupport::Near;
using TestSupport::SameRotation;

class TransformTest : public ::testing::Test {
protected:
    // Without a parent the object becomes a root. Names may repeat, and the loops below make
    // several objects of the same name in one engine.
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return m_engine.CreateGameObject(name, parent)->transform();
    }

    Engine m_engine;
};

TEST_F(TransformTest, ChildWorldValuesFollowARotatedScaledParent) {
    struct Case {
        Vector3 parentPosition;
        Vector3 parentEuler;
        Vector3 parentScale;
        Vector3 childLocal;
        Vector3 expectedWorld;
    };
    // First case: (0,0,1) scaled by 2 is (0,0,2), a quarter turn about y makes it (2,0,0), and
    // adding (1,2,3) gives (3,2,3). The third shows that scale comes before rotation: (0,1,0)
    // grows to (0,3,0) along y and only then turns to (-3,0,0).
    const std::vector<Case> cases = {
        {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {3, 2, 3}},
        {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {1, 2, 1}},
        {{0, 0, 0}, {0, 0, 90}, {1, 3, 1}, {0, 1, 0}, {-3, 0, 0}},
        {{5, 0, 0}, {0, 180, 0}, {1, 1, 4}, {0, 1, 1}, {5, 1, -4}},
    };
    for (const Case& c : cases) {
        Transform* parent = Make("parent");
        parent->SetPosition(c.parentPosition);
        parent->SetRotation(Quaternion::Euler(c.parentEuler));
        parent->SetLocalScale(c.parentScale);
        Transform* child = Make("child", parent);
        child->SetLocalPosition(c.childLocal);
        // The child's own turn must leave its position alone and show up only in its rotation and
        // in points mapped through it.
        child->SetLocalRotation(Quaternion::Euler(0, 90, 0));

        EXPECT_TRUE(Near(child->Position(), c.expectedWorld));
        // A second route to the same place: the matrix must send the child's origin to its world
        // position.
        EXPECT_TRUE(
            Near(child->LocalToWorldMatrix().MultiplyPoint(Vector3::Zero()), c.expectedWorld));
        // The parent's rotation stands on the left, so the child's own turn is applied first.
        EXPECT_TRUE(SameRotation(child->Rotation(),
                                 Quaternion::Euler(c.parentEuler) * Quaternion::Euler(0, 90, 0)));
        EXPECT_TRUE(Near(child->Forward(), child->Rotation() * Vector3::Forward()));
        // The three coordinates differ in size, so swapped axes would show in the round trips.
        const Vector3 p{0.5f, -2, 1};
        EXPECT_TRUE(Near(child->InverseTransformPoint(child->TransformPoint(p)), p));
        EXPECT_TRUE(Near(child->WorldToLocalMatrix().MultiplyPoint(child->TransformPoint(p)), p));
    }
}

TEST_F(TransformTest, WorldSettersLandExactlyUnderAParent) {
    Transform* parent = Make("parent");
    parent->SetPosition({10, 0, -3});
    parent->SetRotation(Quaternion::Euler(15, 70, -20));
    // Uneven scale under a turn about all three axes makes the setters undo each part in the right
    // order.
    parent->SetLocalScale({2, 0.5f, 3});
    Transform* child = Make("child", parent);
    child->SetPosition({1, 2, 3});
    child->SetRotation(Quaternion::Euler(0, 45, 0));
    // The world value is stored as a local one and mapped back when read, so rounding enters both
    // ways and the tolerance is given explicitly.
    EXPECT_TRUE(Near(child->Position(), {1, 2, 3}, 1e-3f));
    EXPECT_TRUE(SameRotation(child->Rotation(), Quaternion::Euler(0, 45, 0)));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    struct Case {
        // True keeps the place in the world and works out new local values; false keeps the local
        // values and lets the object jump.
        bool worldPositionStays;
        Vector3 expectedWorld;
        Vector3 expectedLocal;
        Vector3 expectedLocalScale;
    };
    // Parent at (0,0,5) turned 90 degrees with scale 2; the object sits at (2,0,5) unparented.
    const std::vector<Case> cases = {
        {true, {2, 0, 5}, {0, 0, 1}, {0.5f, 0.5f, 0.5f}},
        {false, {10, 0, 1}, {2, 0, 5}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Transform* parent = Make("parent");
        parent->SetPosition({0, 0, 5});
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        Transform* object = Make("object");
        object->SetPosition({2, 0, 5});

        // Kept in the world: the offset (2,0,0) turned back is (0,0,2), and halved it is (0,0,1).
        // Kept locally: (2,0,5) doubles to (4,0,10), turns to (10,0,-4) and lands at (10,0,1).
        object->SetParent(parent, c.worldPositionStays);
        EXPECT_EQ(object->Parent(), parent);
        EXPECT_TRUE(Near(object->Position(), c.expectedWorld));
        EXPECT_TRUE(Near(object->LocalPosition(), c.expectedLocal));
        EXPECT_TRUE(Near(object->LocalScale(), c.expectedLocalScale));
        // With local values kept, the object takes on the parent's quarter turn, which carries
        // forward to right.
        EXPECT_TRUE(
            Near(object->Forward(), c.worldPositionStays ? Vector3::Forward() : Vector3::Right()));
    }
}

// A root that neither moves, turns nor scales maps points to themselves; the full rotation
// there is the reference, to the sign of a zero, and is still taken for a tiny turn.
struct PassThroughCase {
    const char* name;
    Quaternion rotation;
    Vector3 point;
};

class TransformPassThroughTest : public ::testing::TestWithParam<PassThroughCase> {};

// Plain equality would treat 0 and -0 as the same and a NaN as different from itself. Comparing
// the bits tells the zeros apart and lets equal NaNs match, which infinite input may call for.
bool SameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

TEST_P(TransformPassThroughTest, GivesTheBitsOfTheFullRotation) {
    const PassThroughCase& c = GetParam();
    Engine engine;
    Transform* root = engine.CreateGameObject("root")->transform();
    root->SetLocalRotation(c.rotation);
    // Read back from the transform, so the reference uses the rotation that is actually stored.
    const Quaternion q = root->LocalRotation();
    // The long way for a root: scale, rotate, then move. Adding zero is not idle, since -0 + 0
    // gives +0, and the transform must return the same sign.
    const Vector3 there = Vector3::Zero() + q * Vector3::Scale(Vector3::One(), c.point);
    // The way back undoes the steps in reverse: move, rotation, then scale, where the inverse of
    // one is one.
    const Vector3 back = Vector3::Scale(Vector3::One(), q.Inverse() * (c.point - Vector3::Zero()));
    EXPECT_TRUE(SameBits(root->TransformPoint(c.point), there));
    EXPECT_TRUE(SameBits(root->InverseTransformPoint(c.point), back));
}

constexpr float Infinity = std::numeric_limits<float>::infinity();

// In the last case half of 0.01 degrees has a cosine about 4e-9 below 1, too close for a float to
// tell from 1. So w is exactly 1 while y is not zero, and a test of w alone would miss the turn,
// which still shifts x by about 0.017 at z = 100.
INSTANTIATE_TEST_SUITE_P(
    Points, TransformPassThroughTest,
    ::testing::Values(
        PassThroughCase{"Plain", Quaternion::Identity(), {1.5f, -2, 3e-7f}},
        PassThroughCase{"Zeros", Quaternion::Identity(), {-0.0f, 0, -2}},
        PassThroughCase{"NegativeZeros", Quaternion::Identity(), {-0.0f, -0.0f, -0.0f}},
        PassThroughCase{"Infinite", Quaternion::Identity(), {Infinity, 1, -Infinity}},
        PassThroughCase{
            "TurnTooSmallForW", Quaternion::AngleAxis(0.01f, Vector3::Up()), {100, 1, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a transform leaves points alone is kept from its local values: each setter works it
// out again, and putting one value back leaves the others in force.
struct IdentityChangeCase {
    const char* name;
    // Applied to the root only, after the child's world position has been read once.
    std::function<void(Transform&)> set;
    // Where the point (1,2,3) under the root must end up; the child sits at that point.
    Vector3 expectedWorld;
};

class TransformIdentityChangeTest : public ::testing::TestWithParam<IdentityChangeCase> {};

TEST_P(TransformIdentityChangeTest, ChildFollowsTheRootsNewValue) {
    const IdentityChangeCase& c = GetParam();
    Engine engine;
    Transform* root = engine.CreateGameObject("root")->transform();
    Transform* child = engine.CreateGameObject("child", root)->transform();
    child->SetLocalPosition({1, 2, 3});
    // Read before the change, so that a position remembered here would be wrong afterwards.
    const Vector3 before = child->Position();
    c.set(*root);
    EXPECT_TRUE(Near(child->Position(), c.expectedWorld));
    EXPECT_TRUE(Near(root->TransformPoint({1, 2, 3}), c.expectedWorld));
    // The way back must notice the change as well, not only the way out.
    EXPECT_TRUE(Near(root->InverseTransformPoint(c.expectedWorld), {1, 2, 3}));
    EXPECT_TRUE(Near(before, {1, 2, 3}));
}

// A quarter turn about y takes the new x from z and the new z from minus x, so "Turned" sends
// (1,2,3) to (3,2,-1). The last three cases change two values and put one back.
INSTANTIATE_TEST_SUITE_P(
    Setters, TransformIdentityChangeTest,
    ::testing::Values(IdentityChangeCase{"Moved",
                                         [](Transform& t) {
                                             t.SetLocalPosition({10, 0, 0});
                                         },
                                         {11, 2, 3}},
                      IdentityChangeCase{
                          "Turned",
                          [](Transform& t) { t.SetLocalRotation(Quaternion::Euler(0, 90, 0)); },
                          {3, 2, -1}},
                      IdentityChangeCase{"Scaled",
                                         [](Transform& t) {
                                             t.SetLocalScale({2, 2, 2});
                                         },
                                         {2, 4, 6}},
                      IdentityChangeCase{"MovedBackWhileScaled",
                                         [](Transform& t) {
                                             t.SetLocalPosition({10, 0, 0});
                                             t.SetLocalScale({2, 2, 2});
                                             // The position is zero again but the scale is still
                                             // 2, so the root must not be taken for one that
                                             // leaves points alone.
                                             t.SetLocalPosition(Vector3::Zero());
                                         },
                                         {2, 4, 6}},
                      IdentityChangeCase{"ScaledBackWhileMoved",
                                         [](Transform& t) {
                                             t.SetLocalScale({2, 2, 2});
                                             t.SetLocalPosition({10, 0, 0});
                                             // The scale is one again while the move remains, so
                                             // (1,2,3) must still go to (11,2,3).
                                             t.SetLocalScale(Vector3::One());
                                         },
                                         {11, 2, 3}},
                      IdentityChangeCase{"TurnedBackWhileScaled",
                                         [](Transform& t) {
                                             t.SetLocalRotation(Quaternion::Euler(0, 90, 0));
                                             t.SetLocalScale({2, 2, 2});
                                             // Undoing the turn must not hide the scale set in
                                             // between.
                                             t.SetLocalRotation(Quaternion::Identity());
                                         },
                                         {2, 4, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// A world position set on the child of root -> parent -> child, after one change to the
// chain above it: the local and world positions are those the way through every level gives,
// to the bit, whether or not the chain leaves the point alone.
struct SetPositionCase {
    const char* name;
    std::function<void(Transform& root, Transform& parent)> change;
    Vector3 point;
};

// The interface carries only the parameter and does not derive from Test, so the fixture gets a
// single Test base through TransformTest.
class TransformSetPositionTest : public TransformTest,
                                 public ::testing::WithParamInterface<SetPositionCase> {};

TEST_P(TransformSetPositionTest, GivesTheBitsOfTheWayThroughEveryLevel) {
    const SetPositionCase& c = GetParam();
    Transform* root = Make("root");
    Transform* parent = Make("parent", root);
    Transform* child = Make("child", parent);
    c.change(*root, *parent);
    // Worked out before the child is touched, by the parent's own mapping through both levels
    // above.
    const Vector3 local = parent->InverseTransformPoint(c.point);
    child->SetPosition(c.point);
    EXPECT_TRUE(SameBits(child->LocalPosition(), local));
    // The position read back is the stored local value mapped out again, not the point passed in,
    // so the two may differ in rounding or in the sign of a zero.
    EXPECT_TRUE(SameBits(child->Position(), parent->TransformPoint(local)));
    // Its own scale leaves the world position it keeps as it is; the root's move does not.
    child->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(SameBits(child->Position(), parent->TransformPoint(local)));
    root->SetLocalPosition({0.5f, 7, -1});
    // The right-hand side is evaluated again after the root's move, so a position the child still
    // kept from before would not match.
    EXPECT_TRUE(SameBits(child->Position(), parent->TransformPoint(local)));
}

// The first three cases leave the chain as it is and vary the point, with a tiny value, a negative
// zero and an infinity. The others change one level each.
INSTANTIATE_TEST_SUITE_P(
    Chains, TransformSetPositionTest,
    ::testing::Values(
        SetPositionCase{"LeavesPointsAlone", [](Transform&, Transform&) {}, {1.5f, -2, 3e-7f}},
        SetPositionCase{"PointWithAZero", [](Transform&, Transform&) {}, {-0.0f, -2, 3}},
        SetPositionCase{"InfinitePoint", [](Transform&, Transform&) {}, {Infinity, -2, 3}},
        SetPositionCase{"RootMoved",
                        [](Transform& root, Transform&) {
                            root.SetLocalPosition({10, 0, -3});
                        },
                        {1.5f, -2, 3}},
        SetPositionCase{
            "RootTurned",
            [](Transform& root, Transform&) { root.SetLocalRotation(Quaternion::Euler(0, 90, 0)); },
            {1.5f, -2, 3}},
        SetPositionCase{"ParentScaled",
                        [](Transform&, Transform& parent) {
                            parent.SetLocalScale({2, 1, 1});
                        },
                        {1.5f, -2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, ChildrenStayOrderedAndLeaveForTheScene) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", root);
    Transform* c = Make("c");
    // A former root joins at the end of the list, behind the children that were made there.
    c->SetParent(root);
    ASSERT_EQ(root->ChildCount(), 3u);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(2), c);

    // A null parent turns the object into a root of the scene, and the remaining children close
    // up, so b moves to index 0.
    a->SetParent(nullptr);
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(root->GetChild(0), b);
    const auto& roots = m_engine.ActiveScene()->RootObjects();
    EXPECT_NE(std::find(roots.begin(), roots.end(), a->gameObject()), roots.end());
    // Being adopted must have taken c off the scene's list of roots.
    EXPECT_EQ(std::find(roots.begin(), roots.end(), c->gameObject()), roots.end());
}

TEST_F(TransformTest, SetParentRefusesLoops) {
    Transform* root = Make("root");
    Transform* child = Make("child", root);
    Transform* grandchild = Make("grandchild", child);
    LogCapture log;
    // Hanging the root below its own grandchild would close a loop. Both this attempt and the one
    // with itself as parent leave the tree alone and log one error each.
    root->SetParent(grandchild);
    root->SetParent(root);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(grandchild->Parent(), child);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
}

TEST_F(TransformTest, FindWalksNamePaths) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    // A second child with the same name comes later in the order, so "a" must give the first one.
    Make("a", root);
    struct Case {
        const char* path;
        Transform* expected;
    };
    // A path starts at the direct children and may not skip a level: "b" lies too deep and "a/c"
    // leaves out b. The empty path finds nothing, not the root itself.
    const std::vector<Case> cases = {
        {"a", a}, {"a/b", b}, {"a/b/c", c}, {"b", nullptr}, {"a/c", nullptr}, {"", nullptr},
    };
    for (const Case& cs : cases) {
        EXPECT_EQ(root->Find(cs.path), cs.expected) << cs.path;
    }
}

TEST_F(TransformTest, HierarchyCountTakesEveryLevelBelow) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Make("b", a);
    Make("c", root);
    // The transform counts itself: root, a, b and c make 4, and a with b makes 2.
    EXPECT_EQ(root->HierarchyCount(), 4u);
    EXPECT_EQ(a->HierarchyCount(), 2u);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    Transform* t = Make("eye");
    t->SetPosition({1, 1, 1});
    // The target lies 3 units along x, so forward becomes world right and the old right swings
    // round to minus forward.
    t->LookAt({4, 1, 1});
    EXPECT_TRUE(Near(t->Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(t->Up(), Vector3::Up()));
    EXPECT_TRUE(Near(t->Right(), -Vector3::Forward()));
    // A target at the transform's own position gives no direction to turn to.
    t->LookAt({1, 1, 1});
    EXPECT_TRUE(Near(t->Forward(), Vector3::Right())) << "looking at itself changes nothing";
    EXPECT_TRUE(Near(t->TransformDirection(Vector3::Forward()), Vector3::Right()));
}

// The world change mark, position, rotation and map of the grandchild in root -> parent ->
// child, after one change; `other`, a turned child of the root, may become its parent.
struct MarkCase {
    const char* name;
    std::function<void(Transform& root, Transform& parent, Transform& child, Transform& other)>
        change;
    // False demands an unchanged mark, so growing it for an unrelated change fails the test too.
    bool moves;
};

class TransformMarkTest : public TransformTest, public ::testing::WithParamInterface<MarkCase> {};

// The map to the world worked out anew from the local values up the chain.
Matrix4x4 FreshLocalToWorld(const Transform& t) {
    // The parent's map is multiplied on the left, so a point goes through the innermost transform
    // first.
    const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.Parent() ? FreshLocalToWorld(*t.Parent()) * local : local;
}

// The world rotation worked out anew from the local rotations up the chain.
Quaternion FreshRotation(const Transform& t) {
    return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

TEST_P(TransformMarkTest, GrowsWhenTheWorldValuesMayHaveChanged) {
    Transform* root = Make("root");
    Transform* parent = Make("parent", root);
    Transform* child = Make("child", parent);
    Transform* other = Make("other", root);
    // Turned so that moving under it changes the child's world rotation and not just its position.
    other->SetLocalRotation(Quaternion::Euler(0, 45, 0));
    // Off the parent's origin, so that turning the parent also moves the child.
    child->SetLocalPosition({0, 0, 1});
    // Read once, so a world position, rotation or map kept from before the change would be
    // served after it.
    child->Position();
    (void)child->Rotation();
    (void)child->LocalToWorldMatrix();
    // Taken after the reads and right before the change, so nothing else can account for a
    // difference.
    const uint64_t before = child->WorldChangeMark();
    GetParam().change(*root, *parent, *child, *other);
    if (GetParam().moves) {
        EXPECT_GT(child->WorldChangeMark(), before);
    } else {
        EXPECT_EQ(child->WorldChangeMark(), before);
    }
    // Asks the child for its parent, because the "NewParent" case has replaced the one made above.
    EXPECT_TRUE(Near(child->Position(), child->Parent()->TransformPoint(child->LocalPosition())));
    const Quaternion rotation = child->Rotation();
    const Quaternion freshRotation = FreshRotation(*child);
    // Compared exactly, part by part, so a kept rotation has to equal the product worked out anew
    // and not merely come close.
    EXPECT_EQ(rotation.x, freshRotation.x);
    EXPECT_EQ(rotation.y, freshRotation.y);
    EXPECT_EQ(rotation.z, freshRotation.z);
    EXPECT_EQ(rotation.w, freshRotation.w);
    const Matrix4x4 kept = child->LocalToWorldMatrix();
    // The reference is built without the child's kept matrix, so a stale entry in any cell shows
    // as a difference.
    const Matrix4x4 fresh = FreshLocalToWorld(*child);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(kept(row, column), fresh(row, column)) << row << ", " << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformMarkTest,
    ::testing::Values(MarkCase{"OwnPosition",
                               [](Transform&, Transform&, Transform& child, Transform&) {
                                   child.SetLocalPosition({1, 0, 0});
                               },
                               true},
                      MarkCase{"OwnWorldPosition",
                               [](Transform&, Transform&, Transform& child, Transform&) {
                                   // A world setter changes the stored local value, so it has to
                                   // count as a change like the local setter above.
                                   child.SetPosition({1, 0, 0});
                               },
                               true},
                      MarkCase{"OwnRotation",
                               [](Transform&, Transform&, Transform& child, Transform&) {
                                   child.SetRotation(Quaternion::Euler(0, 30, 0));
                               },
                               true},
                      MarkCase{"OwnScale",
                               [](Transform&, Transform&, Transform& child, Transform&) {
                                   child.SetLocalScale({2, 2, 2});
                               },
                               true},
                      MarkCase{"ParentRotation",
                               [](Transform&, Transform& parent, Transform&, Transform&) {
                                   parent.SetLocalRotation(Quaternion::Euler(0, 30, 0));
                               },
                               true},
                      MarkCase{"RootRotation",
                               [](Transform& root, Transform&, Transform&, Transform&) {
                                   // The root is two levels above the child, so the effect must
                                   // reach past direct children.
                                   root.SetRotation(Quaternion::Euler(10, 0, 20));
                               },
                               true},
                      MarkCase{"RootPosition",
                               [](Transform& root, Transform&, Transform&, Transform&) {
                                   root.SetPosition({0, 3, 0});
                               },
                               true},
                      MarkCase{"NewParent",
                               [](Transform&, Transform&, Transform& child, Transform& other) {
                                   // The local values stay, so the child at (0,0,1) takes on the
                                   // 45 degree turn and ends up near (0.71,0,0.71).
                                   child.SetParent(&other, false);
                               },
                               true},
                      MarkCase{"SiblingOfTheParentMoves",
                               [](Transform&, Transform&, Transform&, Transform& other) {
                                   // This object shares the root but is not above the child, so
                                   // its move must not raise the child's mark.
                                   other.SetPosition({5, 0, 0});
                               },
                               false},
                      MarkCase{"OnlyRead",
                               [](Transform& root, Transform&, Transform& child, Transform&) {
                                   (void)child.Position();
                                   (void)child.Rotation();
                                   (void)child.LocalToWorldMatrix();
                                   (void)root.Find("parent/child");
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
