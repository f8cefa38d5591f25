/*
 * Puts a body with three limbs into an engine and checks how the limbs behave while they are
 * kinematic and after SwitchToRagdoll has let them go. The constructor builds the hierarchy first
 * and adds the Ragdoll last, when the limbs are already in place. Each test then alternates
 * between changing the body or its limbs and running frames, and compares limb positions with
 * their places relative to the parent.
 */
#include "platform/engine/Ragdoll.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

// Seconds per frame, so the 250 frames used below to let the limbs settle are five seconds.
constexpr float Frame = 0.02f;

// A body at the origin with a head above it and a hand hanging from an arm; the hand's
// parent is a limb too.
class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() {
        std::string error;
        m_body->AddComponent<Animator>()->SetDescription(*AnimationDescription::Read(
            R"({"format":"zandrel-anim","version":1,"default":"Idle",
                "states":[{"name":"Idle","length":1,"loop":true}]})",
            "Body.anim", error));
        m_head = AddLimb("Head", m_body, {0, 2, 0});
        m_arm = AddLimb("Arm", m_body, {1, 1, 0});
        // The hand's place is relative to the arm: (1, 1, 0) + (1, 0, 0) puts it at (2, 1, 0) in
        // the world.
        m_hand = AddLimb("Hand", m_arm->gameObject(), {1, 0, 0});
        m_ragdoll = m_body->AddComponent<Ragdoll>();
    }

    Rigidbody* AddLimb(const char* name, GameObject* parent, Vector3 at) {
        GameObject* limb = m_engine.CreateGameObject(name, parent->transform());
        // The parent is set on creation, so this offset is measured from the parent and not from
        // the world origin.
        limb->transform()->SetLocalPosition(at);
        return limb->AddComponent<Rigidbody>();
    }

    // Where the limb's joint holds it.
    static Vector3 PlaceOf(const Rigidbody* limb, Vector3 local) {
        // Uses the parent's pose at the time of the call, so the place of the hand sinks along
        // with a sagging arm.
        return limb->transform()->Parent()->TransformPoint(local);
    }

    // Must stay above m_body, whose initializer already calls the engine; members are initialized
    // in the order they are declared.
    Engine m_engine;
    GameObject* m_body = m_engine.CreateGameObject("Boss");
    Rigidbody* m_head = nullptr;
    Rigidbody* m_arm = nullptr;
    Rigidbody* m_hand = nullptr;
    Ragdoll* m_ragdoll = nullptr;
};

TEST_F(RagdollTest, AnimatedLimbsAreKinematicAndMoveWithTheBody) {
    EXPECT_EQ(m_ragdoll->Bodies(), (std::vector<Rigidbody*>{m_head, m_arm, m_hand}));
    for (Rigidbody* limb : m_ragdoll->Bodies()) {
        EXPECT_TRUE(limb->isKinematic);
    }
    m_engine.RunFrames(10, Frame);
    m_body->transform()->SetPosition({0, 0, 5});
    m_engine.RunFrames(10, Frame);
    EXPECT_FALSE(m_ragdoll->IsRagdoll());
    // The hand's offset of (2, 1, 0) plus the body's move to z = 5: kinematic limbs follow through
    // the hierarchy with no lag.
    EXPECT_TRUE(Near(m_hand->transform()->Position(), {2, 1, 5}));
    EXPECT_TRUE(m_body->GetComponent<Animator>()->Enabled());
}

TEST_F(RagdollTest, ARagdollStopsTheAnimatorAndItsLimbsSagUnderGravity) {
    m_ragdoll->SwitchToRagdoll();
    EXPECT_TRUE(m_ragdoll->IsRagdoll());
    EXPECT_FALSE(m_body->GetComponent<Animator>()->Enabled());
    for (Rigidbody* limb : m_ragdoll->Bodies()) {
        EXPECT_FALSE(limb->isKinematic);
    }
    m_engine.RunFrames(250, Frame);
    // At rest the spring holds gravity: each limb hangs g / stiffness below its place.
    const float sag = -PhysicsWorld::Gravity / m_ragdoll->JointStiffness;
    EXPECT_TRUE(Near(m_head->transform()->Position(), {0, 2 - sag, 0}, 0.01f));
    EXPECT_TRUE(Near(m_hand->transform()->Position(),
                     PlaceOf(m_hand, {1, 0, 0}) - Vector3{0, sag, 0}, 0.01f));
    // The sags add up along the chain: the arm hangs one sag low, and the hand one more below its
    // place on the arm.
    EXPECT_TRUE(Near(m_hand->transform()->Position(), {2, 1 - 2 * sag, 0}, 0.01f));
}

TEST_F(RagdollTest, LimbsTrailBehindAThrownBodyAndCatchUp) {
    m_ragdoll->SwitchToRagdoll();
    m_engine.RunFrames(5, Frame);
    m_body->transform()->SetPosition({0, 0, 4});
    m_engine.RunFrames(1, Frame);
    // How far the head still trails its place one frame after the body jumped by 4. More than 3.5
    // left means it covered less than 0.5 in that frame.
    const float left = PlaceOf(m_head, {0, 2, 0}).z - m_head->transform()->Position().z;
    EXPECT_GT(left, 3.5f) << "a limb is not dragged along by its parent";
    m_engine.RunFrames(250, Frame);
    EXPECT_NEAR(m_head->transform()->Position().z, 4, 0.01f);
}

TEST_F(RagdollTest, LimbsMadeKinematicAgainFollowTheBodyWhereTheyCameToRest) {
    m_ragdoll->SwitchToRagdoll();
    m_engine.RunFrames(250, Frame);
    for (Rigidbody* limb : m_ragdoll->Bodies()) {
        // Set on each body directly, without telling the Ragdoll.
        limb->isKinematic = true;
    }
    // Taken after the limbs have come to rest, so it includes the sag, which must be kept and not
    // reset to the original place.
    const Vector3 local = m_head->transform()->LocalPosition();
    m_body->transform()->SetPosition({3, 0, 0});
    m_engine.RunFrames(10, Frame);
    EXPECT_TRUE(Near(m_head->transform()->LocalPosition(), local));
    // Adding the offset is enough because the body is neither turned nor scaled.
    EXPECT_TRUE(Near(m_head->transform()->Position(), local + Vector3{3, 0, 0}));
}

}  // namespace
}  // namespace Zandrel
