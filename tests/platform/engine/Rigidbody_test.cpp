/*
 * Steps one rigid body through an engine and compares its motion with values worked out by hand.
 * Each step first changes the velocity by gravity and the waiting forces, then moves the body by
 * the new velocity. The fixture makes the body with its default settings, and the tests set its
 * public fields before they run any frames. The spin tests reuse the same fixture with one
 * parameter per axis.
 */
#include "platform/engine/Rigidbody.h"

#include <gtest/gtest.h>

#include <numbers>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

using TestSupport::Near;
using TestSupport::SameRotation;

class RigidbodyTest : public ::testing::Test {
protected:
    RigidbodyTest() { m_body = m_engine.CreateGameObject("Crate")->AddComponent<Rigidbody>(); }

    Vector3 Position() const { return m_body->transform()->Position(); }
    // The tests count on one physics step for each frame of 0.02 s, so 50 steps are one second.
    void Steps(int count) { m_engine.RunFrames(count, 0.02f); }

    Engine m_engine;
    Rigidbody* m_body = nullptr;
};

TEST_F(RigidbodyTest, GravityFallsTheSemiImplicitDistance) {
    // Step k moves by g k dt^2: after n steps g dt^2 n (n + 1) / 2, near g t^2 / 2.
    constexpr int n = 50;
    constexpr float dt = 0.02f;
    Steps(n);
    // With 50 steps the sum is 0.0004 * 50 * 51 / 2 = 0.51 times g. The product runs from left to
    // right in floats, so the division by 2 drops nothing.
    EXPECT_NEAR(Position().y, PhysicsWorld::Gravity * dt * dt * n * (n + 1) / 2, 1e-3f);
    // The exact fall in one second is 0.5 g; the wide tolerance takes up the extra 0.01 g of the
    // stepped sum.
    EXPECT_NEAR(Position().y, PhysicsWorld::Gravity * 0.5f, 0.1f);
    EXPECT_NEAR(m_body->velocity.y, PhysicsWorld::Gravity, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicDisabledOrGravityFreeBodiesStayPut) {
    struct Case {
        const char* name;
        bool kinematic;
        bool gravity;
        bool enabled;
    };
    const Case cases[] = {
        {"kinematic", true, true, true},
        {"no gravity", false, false, true},
        {"disabled", false, true, false},
    };
    for (const Case& c : cases) {
        // One body serves all the cases, so position and velocity are reset here. A force left
        // over from the kinematic case would double the movement in the next one.
        m_body->transform()->SetPosition({});
        m_body->velocity = {};
        m_body->isKinematic = c.kinematic;
        m_body->useGravity = c.gravity;
        m_body->SetEnabled(c.enabled);
        m_body->AddForce({0, 100, 0}, ForceMode::Acceleration);
        // A force of zero must add nothing and must not replace the one already waiting.
        m_body->AddForce({0, 0, 0}, ForceMode::Acceleration);
        Steps(10);
        // The force acts in the first step only and gives a speed of 100 * 0.02 = 2. Ten steps of
        // 2 * 0.02 then make 0.4 upwards.
        const Vector3 expected =
            c.kinematic || !c.enabled ? Vector3{} : Vector3{0, 100 * 0.02f * 0.02f * 10, 0};
        EXPECT_TRUE(Near(Position(), expected)) << c.name;
    }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    struct Case {
        ForceMode mode;
        float velocityChange;
    };
    // 10 along x on a 2 kg body over one 0.02 s step.
    const Case cases[] = {
        {ForceMode::Force, 10 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    // A mass other than 1 tells the modes apart: Force and Impulse are halved by it, Acceleration
    // and VelocityChange are not.
    m_body->mass = 2;
    m_body->useGravity = false;
    for (const Case& c : cases) {
        // Starts from 1 and not 0, which shows that a force adds to the velocity instead of
        // replacing it.
        m_body->velocity = {1, 0, 0};
        m_body->AddForce({10, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(m_body->velocity.x, 1) << static_cast<int>(c.mode) << " waits for the step";
        const float before = Position().x;
        Steps(1);
        EXPECT_NEAR(m_body->velocity.x, 1 + c.velocityChange, 1e-5f) << static_cast<int>(c.mode);
        // The step that applies the force already moves the body by the changed velocity.
        EXPECT_NEAR(Position().x - before, m_body->velocity.x * 0.02f, 1e-5f);
        // Forces last one step only.
        Steps(1);
        EXPECT_NEAR(m_body->velocity.x, 1 + c.velocityChange, 1e-5f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxesAndSpinTurnsTheBody) {
    // Gravity is still on, so the frozen y axis has to hold against it as well as against the
    // starting speed of 5.
    m_body->constraints = Rigidbody::FreezePositionY | Rigidbody::FreezeRotationX;
    m_body->velocity = {1, 5, 0};
    // Half a turn a second about y; the x spin is frozen away.
    m_body->angularVelocity = {3, std::numbers::pi_v<float>, 0};
    Steps(50);
    EXPECT_TRUE(Near(Position(), {1, 0, 0}, 1e-3f));
    EXPECT_TRUE(SameRotation(m_body->transform()->Rotation(), Quaternion::Euler(0, 180, 0)));
    // The frozen x part is cleared from the stored spin too, and the y spin has lost nothing after
    // a second.
    EXPECT_TRUE(Near(m_body->angularVelocity, {0, std::numbers::pi_v<float>, 0}));
}

// A spin about any one world axis alone turns the body.
struct SpinCase {
    const char* name;
    // In radians per second, while the expected turn below is in degrees.
    Vector3 angularVelocity;
    Vector3 turnAfterHalfASecond;
};

class RigidbodySpinTest : public RigidbodyTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(RigidbodySpinTest, TurnsAboutItsAxis) {
    m_body->useGravity = false;
    m_body->angularVelocity = GetParam().angularVelocity;
    // Half a second at pi radians per second is a quarter turn, or 90 degrees.
    Steps(25);
    const Vector3 turn = GetParam().turnAfterHalfASecond;
    EXPECT_TRUE(
        SameRotation(m_body->transform()->Rotation(), Quaternion::Euler(turn.x, turn.y, turn.z)));
}

// The last argument takes each test's suffix from the case's name, which must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Axes, RigidbodySpinTest,
    ::testing::Values(SpinCase{"AboutX", {std::numbers::pi_v<float>, 0, 0}, {90, 0, 0}},
                      SpinCase{"AboutY", {0, std::numbers::pi_v<float>, 0}, {0, 90, 0}},
                      SpinCase{"AboutZ", {0, 0, std::numbers::pi_v<float>}, {0, 0, 90}}),
    [](const ::testing::TestParamInfo<SpinCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Zandrel
