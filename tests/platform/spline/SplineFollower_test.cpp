/*
 * Runs a SplineFollower through simulated frames and checks where it puts its object on the track.
 * The base fixture lays a straight 10-unit spline, sets a speed of 5 and uses up the starting
 * frame, so that afterwards a playing follower moves 0.1 units per fixed step. The junction
 * fixture adds two more splines and a path selector on top of that set-up. Tests change the
 * follower's fields directly, run frames, then compare its Position and the runner's transform
 * with the expected place.
 */
#include "platform/spline/SplineFollower.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplinePathSelector.h"

namespace Zandrel {
namespace {

using TestSupport::Near;
using TestSupport::SameRotation;

// One frame of this length runs one fixed step, so test step counts equal frame counts; at speed 5
// a step is 5 * 0.02 = 0.1 units.
constexpr float kStep = 0.02f;

class SplineFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_spline->Points = {{0, 0, 0}, {0, 0, 10}};
        m_spline->Refresh();
        m_follower->spline = m_spline;
        m_follower->Speed = 5;
        m_engine.Tick(kStep);  // the follower starts here; fixed steps count from the next frame
    }

    void Curve() {
        m_spline->Points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 20}};
        m_spline->Refresh();
    }

    void Steps(int count) { m_engine.RunFrames(count, kStep); }

    // Declared first because the initialisers below call it, and members are built in order of
    // declaration.
    Engine m_engine;
    Spline* m_spline = m_engine.CreateGameObject("Track")->AddComponent<Spline>();
    GameObject* m_runner = m_engine.CreateGameObject("Runner");
    SplineFollower* m_follower = m_runner->AddComponent<SplineFollower>();
};

TEST_F(SplineFollowerTest, MovesOnlyWhilePlaying) {
    Steps(10);
    EXPECT_EQ(m_follower->Position, 0);
    m_follower->Play();
    Steps(30);
    EXPECT_NEAR(m_follower->Position, 3, 1e-4f);
    EXPECT_TRUE(Near(m_runner->transform()->Position(), {0, 0, 3}));
    m_follower->Pause();
    Steps(30);
    EXPECT_NEAR(m_follower->Position, 3, 1e-4f);
}

TEST_F(SplineFollowerTest, MovesPerFixedStepNotPerFrame) {
    m_follower->Play();
    // 20 steps of 0.1 give 2; the short frames below add 5 steps, so 0.5 more.
    m_engine.RunFrames(10, 0.04f);  // two fixed steps a frame
    EXPECT_NEAR(m_follower->Position, 2, 1e-4f);
    m_engine.RunFrames(10, 0.01f);  // one every other frame
    EXPECT_NEAR(m_follower->Position, 2.5f, 1e-4f);
}

TEST_F(SplineFollowerTest, EndsFollowTheClampMode) {
    // The distance travelled is speed * 0.02 * steps, folded into the 10-unit track: looping 12
    // units leaves 2, and looping back 1 from the start gives 9. AtEnd is expected only in Clamp
    // mode, at whichever end stops the motion, so it is true at 0 with a negative speed.
    const struct {
        SplineClampMode mode;
        float speed;
        int steps;
        float position;
        bool atEnd;
    } cases[] = {
        {SplineClampMode::Clamp, 5, 50, 5, false},
        {SplineClampMode::Clamp, 5, 150, 10, true},
        {SplineClampMode::Clamp, -5, 10, 0, true},
        {SplineClampMode::Loop, 5, 120, 2, false},
        {SplineClampMode::Loop, -5, 10, 9, false},
        {SplineClampMode::PingPong, 5, 130, 7, false},  // out, and 3 back
        {SplineClampMode::PingPong, 5, 210, 1, false},  // out, back, and 1 out again
        {SplineClampMode::PingPong, -5, 30, 3, false},  // bounces off the start
    };
    for (const auto& c : cases) {
        // A fresh engine and follower per case keep position and direction from carrying over.
        Engine engine;
        Spline* spline = engine.CreateGameObject("Track")->AddComponent<Spline>();
        spline->Points = {{0, 0, 0}, {0, 0, 10}};
        spline->Refresh();
        GameObject* runner = engine.CreateGameObject("Runner");
        SplineFollower* follower = runner->AddComponent<SplineFollower>();
        follower->spline = spline;
        follower->Speed = c.speed;
        follower->ClampMode = c.mode;
        follower->Play();
        // The additional frame is the one in which the follower starts, which SetUp spends for the
        // fixture's own follower.
        engine.RunFrames(c.steps + 1, kStep);
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.mode) << " " << c.speed << " x" << c.steps);
        EXPECT_NEAR(follower->Position, c.position, 1e-3f);
        EXPECT_EQ(follower->AtEnd(), c.atEnd);
        EXPECT_TRUE(Near(runner->transform()->Position(), {0, 0, c.position}, 1e-3f));
    }
}

TEST_F(SplineFollowerTest, PingPongTurnsRoundAtTheEnd) {
    m_follower->ClampMode = SplineClampMode::PingPong;
    m_follower->Play();
    Steps(95);
    EXPECT_NEAR(m_follower->Position, 9.5f, 1e-3f);
    Steps(10);
    EXPECT_NEAR(m_follower->Position, 9.5f, 1e-3f) << "up to the end and half way back";
    // The position was 9.5 on the way out as well as on the way back, so only this step down to
    // 9.4 shows that the direction turned.
    Steps(1);
    EXPECT_NEAR(m_follower->Position, 9.4f, 1e-3f);
}

TEST_F(SplineFollowerTest, FacesAlongTheCurveAndSteersSideways) {
    Curve();
    m_follower->SidewaysOffset = {1.5f, 0.5f, 0};
    m_follower->Play();
    for (int frame = 0; frame < 6; ++frame) {
        Steps(20);
        const float position = m_follower->Position;
        const Vector3 tangent = m_spline->GetTangentAtDistance(position);
        const Quaternion rotation = Quaternion::LookRotation(tangent);
        const Transform* runner = m_runner->transform();
        EXPECT_NEAR(position, 2.0f * static_cast<float>(frame + 1), 1e-3f);
        EXPECT_TRUE(SameRotation(runner->Rotation(), rotation));
        // Up cross tangent points to the runner's right: for a tangent along +z it is +x. The
        // offset's x therefore moves 1.5 across the track and its y lifts by 0.5.
        const Vector3 right = Vector3::Cross(Vector3::Up(), tangent).Normalized();
        EXPECT_TRUE(Near(
            runner->Position(),
            m_spline->GetPointAtDistance(position) + right * 1.5f + Vector3::Up() * 0.5f, 1e-3f));
    }
}

TEST_F(SplineFollowerTest, PlaceMovesTheObjectAtOnce) {
    Curve();
    m_follower->Position = 12;
    // Neither Play nor a frame comes after Position is set, so the transform can only change
    // through this call.
    m_follower->Place();
    EXPECT_TRUE(Near(m_runner->transform()->Position(), m_spline->GetPointAtDistance(12)));
    EXPECT_TRUE(SameRotation(m_runner->transform()->Rotation(),
                             Quaternion::LookRotation(m_spline->GetTangentAtDistance(12))));
}

// A track along +z to 10 with a branch leaving at its point (0, 0, 4) towards +x, and a second
// branch from the same place; the selector on the runner picks the first path.
class SplineJunctionTest : public SplineFollowerTest {
protected:
    // The base set-up runs first, as it assigns the spline and starts the follower. The track is
    // then relaid with a control point at the junction, because a connection names its point by
    // index: 1 is (0, 0, 4), leading to point 1 of m_branch or point 0 of m_other.
    void SetUp() override {
        SplineFollowerTest::SetUp();
        m_spline->Points = {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}};
        m_spline->Refresh();
        m_branch->Points = {{-6, 0, 4}, {0, 0, 4}, {10, 0, 4}};
        m_branch->Refresh();
        m_other->Points = {{0, 0, 4}, {-10, 0, 4}};
        m_other->Refresh();
        m_spline->Connections = {{1, {{m_branch, 1}, {m_other, 0}}}};
        m_follower->PathSelector = m_runner->AddComponent<SplinePathSelector>();
        m_follower->Play();
    }

    Spline* m_branch = m_engine.CreateGameObject("Branch")->AddComponent<Spline>();
    Spline* m_other = m_engine.CreateGameObject("Other")->AddComponent<Spline>();
};

TEST_F(SplineJunctionTest, TakesTheFirstPathWithTheRestOfItsStep) {
    Steps(39);
    EXPECT_EQ(m_follower->spline, m_spline);
    EXPECT_NEAR(m_follower->Position, 3.9f, 1e-3f);
    m_follower->Speed = 10;
    Steps(1);  // 0.1 m to the junction, 0.1 m on along the branch
    EXPECT_EQ(m_follower->spline, m_branch);
    // Point 1 of the branch lies 6 units from the branch's start, so 0.1 past it is 6.1 there.
    EXPECT_NEAR(m_follower->Position, 6.1f, 1e-3f);
    EXPECT_TRUE(Near(m_runner->transform()->Position(), {0.1f, 0, 4}, 1e-3f));
    Steps(20);
    EXPECT_TRUE(Near(m_runner->transform()->Position(), {4.1f, 0, 4}, 1e-3f));
}

TEST_F(SplineJunctionTest, StaysOnItsSplineWithoutASelectorOrGoingBack) {
    m_follower->PathSelector = nullptr;
    Steps(100);
    EXPECT_EQ(m_follower->spline, m_spline);
    EXPECT_NEAR(m_follower->Position, 10, 1e-3f);

    // Clearing the field left the component on the runner, so it can be fetched again. The way
    // back from 10 to 0 passes the junction at 4 with the selector in place.
    m_follower->PathSelector = m_runner->GetComponent<SplinePathSelector>();
    m_follower->Speed = -5;
    Steps(100);
    EXPECT_EQ(m_follower->spline, m_spline);
    EXPECT_NEAR(m_follower->Position, 0, 1e-3f);
}

TEST_F(SplineJunctionTest, AJunctionWhoseFirstPathIsGoneIsPassedBy) {
    // The connection still lists m_other second, yet the follower is expected to run on to 10
    // instead of falling back to it.
    m_branch->gameObject()->GetEngine().Destroy(m_branch->gameObject());
    Steps(100);
    EXPECT_EQ(m_follower->spline, m_spline);
    EXPECT_NEAR(m_follower->Position, 10, 1e-3f);
}

// Clamped at its end, a spline can still lead on: a junction at its last point.
TEST_F(SplineJunctionTest, AJunctionAtTheEndLeadsOn) {
    m_spline->Connections = {{2, {{m_other, 0}}}};
    // 11 units of travel: 10 to the last point and 1 along m_other. That spline starts at (0, 0,
    // 4), so the runner jumps there from (0, 0, 10).
    Steps(110);
    EXPECT_EQ(m_follower->spline, m_other);
    EXPECT_NEAR(m_follower->Position, 1, 0.01f);
    EXPECT_TRUE(Near(m_runner->transform()->Position(), {-1, 0, 4}, 0.01f));
}

}  // namespace
}  // namespace Zandrel
