#include "platform/engine/Collider.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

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
        collider->Type = c.type;
        collider->Size = c.size;
        collider->Radius = c.radius;
        collider->Height = c.height;
        const Bounds bounds = collider->WorldBounds();
        EXPECT_TRUE(Near(bounds.Min, c.min)) << c.name;
        EXPECT_TRUE(Near(bounds.Max, c.max)) << c.name;
    }
}

TEST(ColliderTest, BoundsOverlapIncludesTouchingFaces) {
    const Bounds a{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(a.Intersects({{1, 0.5f, 0.5f}, {2, 2, 2}}));
    EXPECT_TRUE(a.Intersects({{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}}));
    EXPECT_FALSE(a.Intersects({{1.01f, 0, 0}, {2, 1, 1}}));
    EXPECT_FALSE(a.Intersects({{0, 0, -2}, {1, 1, -0.5f}}));
    EXPECT_TRUE(Near(a.Center(), {0.5f, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace Zandrel
