#include "platform/engine/CharacterController.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsWorld.h"

namespace Zandrel {
namespace {

// Runs at a set horizontal speed under gravity, as the game's runner does.
class Runner : public Behaviour {
public:
    Vector3 Speed;
    // Where the last grounded move ended.
    Vector3 LastGrounded;

    void FixedUpdate() override {
        auto* controller = gameObject()->GetComponent<CharacterController>();
        m_fall = controller->isGrounded() ? 0 : m_fall + PhysicsWorld::Gravity * kStep;
        controller->Move((Speed + Vector3{0, m_fall, 0}) * kStep);
        if (controller->isGrounded()) {
            LastGrounded = transform()->Position();
        }
    }

private:
    static constexpr float kStep = 0.02f;
    float m_fall = 0;
};

class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        // 20 m square, top face at y = 0, x and z from -10 to 10.
        AddBox({0, -0.5f, 0}, {20, 1, 20});
        GameObject* player = m_engine.CreateGameObject("Player");
        m_controller = player->AddComponent<CharacterController>();
        // Feet at the object's origin.
        m_controller->Center = {0, 1, 0};
        m_runner = player->AddComponent<Runner>();
    }

    Collider* AddBox(Vector3 position, Vector3 size, bool trigger = false) {
        GameObject* box = m_engine.CreateGameObject("Box");
        box->transform()->SetPosition(position);
        Collider* collider = box->AddComponent<Collider>();
        collider->Size = size;
        collider->IsTrigger = trigger;
        return collider;
    }

    Vector3 Feet() const { return m_controller->transform()->Position(); }
    void Frames(int count) { m_engine.RunFrames(count, 0.02f); }

    Engine m_engine;
    CharacterController* m_controller = nullptr;
    Runner* m_runner = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndStaysThere) {
    m_controller->transform()->SetPosition({0, 1, 0});
    Frames(60);
    EXPECT_TRUE(m_controller->isGrounded());
    // A step that ends within the skin lands without a push, so it may rest a hair above.
    EXPECT_GE(Feet().y, -1e-4f);
    EXPECT_LE(Feet().y, m_controller->SkinWidth);
    const float restingHeight = Feet().y;
    // Without any downward push, resting within the skin still counts as grounded.
    m_controller->Move({0.1f, 0, 0});
    EXPECT_TRUE(m_controller->isGrounded());
    EXPECT_FLOAT_EQ(Feet().y, restingHeight);
    m_controller->Move({0, -0.1f, 0});
    EXPECT_TRUE(m_controller->isGrounded());
    EXPECT_NEAR(Feet().y, 0, 1e-4f);
    m_controller->Move({0, 0.5f, 0});
    EXPECT_FALSE(m_controller->isGrounded());
}

TEST_F(CharacterControllerTest, RunsOffTheEdgeAndFalls) {
    m_controller->transform()->SetPosition({8, 0, 0});
    m_runner->Speed = {5, 0, 0};
    Frames(20);
    EXPECT_TRUE(m_controller->isGrounded());
    EXPECT_NEAR(Feet().y, 0, m_controller->SkinWidth);
    Frames(40);
    EXPECT_FALSE(m_controller->isGrounded());
    // The round bottom keeps it on until its centre is past the edge by about a radius.
    EXPECT_GT(m_runner->LastGrounded.x, 10);
    EXPECT_LT(m_runner->LastGrounded.x, 10.6f);
    EXPECT_GT(Feet().x, 12);
    EXPECT_LT(Feet().y, -1);
}

TEST_F(CharacterControllerTest, WallPushesOutAndLetsItSlide) {
    struct Case {
        const char* name;
        Vector3 speed;
        float minZ;
    };
    // Wall from x = 2.5 to 3.5: the capsule stops with its centre a radius short of it.
    const Case cases[] = {
        {"straight in", {8, 0, 0}, -0.01f},
        {"slanting in slides along", {8, 0, 4}, 3.5f},
    };
    AddBox({3, 2, 0}, {1, 4, 20});
    for (const Case& c : cases) {
        m_controller->transform()->SetPosition({0, 0, 0});
        m_runner->Speed = c.speed;
        Frames(50);
        EXPECT_NEAR(Feet().x, 2, 1e-3f) << c.name;
        EXPECT_NEAR(Feet().y, 0, m_controller->SkinWidth) << c.name;
        EXPECT_GT(Feet().z, c.minZ) << c.name;
        EXPECT_TRUE(m_controller->isGrounded()) << c.name;
    }
}

TEST_F(CharacterControllerTest, FastMovesDoNotSkipThinWalls) {
    AddBox({3, 1, 0}, {0.1f, 2, 20});
    m_controller->Move({6, 0, 0});
    EXPECT_LT(Feet().x, 2.95f - 0.5f + 1e-3f);
}

TEST_F(CharacterControllerTest, TriggersAndIgnoredLayersDoNotBlock) {
    AddBox({2, 1, 0}, {1, 2, 20}, true);
    Collider* ghost = AddBox({4, 1, 0}, {1, 2, 20});
    ghost->gameObject()->SetLayer(5);
    m_engine.Physics().IgnoreLayerCollision(0, 5);
    m_controller->Move({6, 0, 0});
    EXPECT_NEAR(Feet().x, 6, 1e-4f);
}

}  // namespace
}  // namespace Zandrel
