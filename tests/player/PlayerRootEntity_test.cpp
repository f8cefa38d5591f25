/*
 * Checks the root that carries the player along the track: steering by finger, starting the run,
 * being knocked back and choosing a path at a junction. Touches go into the engine's input and
 * take effect in the frames run afterwards, so each step of a gesture is followed by a frame.
 * Steering moves a sideways target that a node and then the character follow, while progress is
 * read as the follower's distance along its spline.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/LevelReader.h"
#include "flow/NormalGame.h"
#include "items/ItemContracts.h"
#include "platform/engine/Animator.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "player/PlayerSession.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

class PlayerRootEntityTest : public TestSupport::PlayerSession {
protected:
    // Leaves the finger down, so the caller has to lift it. The frame between touching and moving
    // lets the root take the first position as the start of the drag.
    void Drag(float pixels) {
        TouchInput& touch = GetEngine().Touch();
        touch.FingerDown(1, {360, 900});
        RunFrames(1);
        touch.FingerMove(1, {360 + pixels, 900});
        RunFrames(1);
    }
};

// Level 1's road is 6 wide and the player 1: the target stays within 2.5 of the middle.
struct SteerCase {
    const char* name;
    // 90 pixels move the target by one unit, so -135 gives -1.5, and 900 would give 10 but is held
    // at 2.5.
    float pixels;
    float target;
};

class PlayerRootSteerTest : public PlayerRootEntityTest,
                            public ::testing::WithParamInterface<SteerCase> {};

TEST_P(PlayerRootSteerTest, ADragMovesTheTargetWithinTheRoad) {
    Drag(GetParam().pixels);

    EXPECT_FLOAT_EQ(Root()->SideLimit(), 2.5f);
    EXPECT_NEAR(Root()->positionOnTouch.x, GetParam().target, 1e-4f);
    EXPECT_TRUE(Root()->IsTouch);
    // The target moves at once, but the node and the character need time to reach it; the
    // character gets the wider tolerance.
    RunSeconds(0.5f);
    EXPECT_NEAR(Root()->EmptyNode()->LocalPosition().x, GetParam().target, 1e-3f);
    EXPECT_NEAR(Player()->transform()->Position().x, GetParam().target, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Drags, PlayerRootSteerTest,
                         ::testing::Values(SteerCase{"Right90", 90, 1},
                                           SteerCase{"Left135", -135, -1.5f},
                                           SteerCase{"PastTheRightEdge", 900, 2.5f},
                                           SteerCase{"PastTheLeftEdge", -900, -2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerRootEntityTest, DraggingBackFromTheEdgeMovesAtOnce) {
    Drag(900);
    // 45 pixels back from the edge is half a unit, 2.5 to 2.0. If the overshoot were remembered,
    // the drag would still stand at 855 pixels, or 9.5 units, and the target would stay at the
    // edge.
    GetEngine().Touch().FingerMove(1, {360 + 900 - 45, 900});
    RunFrames(1);
    EXPECT_NEAR(Root()->positionOnTouch.x, 2.0f, 1e-4f);
}

TEST_F(PlayerRootEntityTest, TheFirstFingerOnTheTrackStartsTheRun) {
    EXPECT_FALSE(Game::GetInstance()->GameStart);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Root()->SplineController()->Position, 0);

    GetEngine().Touch().FingerDown(1, {360, 900});
    RunFrames(1);
    EXPECT_TRUE(Game::GetInstance()->GameStart);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::HomeForm));
    EXPECT_EQ(Root()->currentFingerIndex, 1);
    RunSeconds(1);
    // After one second the distance equals the speed; the tolerance leaves room for a frame or so,
    // each about 0.13 units.
    EXPECT_NEAR(Root()->SplineController()->Position, Root()->MoveSpeed, 0.25f);
    EXPECT_FLOAT_EQ(Root()->MoveSpeed, 8);
}

TEST_F(PlayerRootEntityTest, AFingerOverTheInterfaceNeitherStartsNorSteers) {
    TouchInput& touch = GetEngine().Touch();
    // The last argument marks the finger as over the interface. The move of 140 pixels that
    // follows would otherwise shift the target by about 1.5 units.
    touch.FingerDown(1, {360, 900}, true);
    RunFrames(1);
    touch.FingerMove(1, {500, 900}, true);
    RunFrames(1);

    EXPECT_FALSE(Game::GetInstance()->GameStart);
    EXPECT_FLOAT_EQ(Root()->positionOnTouch.x, 0);
    EXPECT_FALSE(Root()->IsTouch);
}

TEST_F(PlayerRootEntityTest, LiftingTheFingerKeepsTheNodeWhereItIs) {
    Drag(180);
    RunSeconds(0.3f);
    GetEngine().Touch().FingerUp(1, {540, 900});
    RunFrames(1);
    // Read after the lift, so the comparison below shows any drift back to the middle or on
    // towards a target.
    float held = Root()->EmptyNode()->LocalPosition().x;
    RunSeconds(0.5f);

    EXPECT_FALSE(Root()->IsTouch);
    EXPECT_EQ(Root()->currentFingerIndex, 0);
    EXPECT_NEAR(Root()->EmptyNode()->LocalPosition().x, held, 1e-4f);
    EXPECT_NEAR(held, 2, 1e-3f);
}

// A barrier asks the running player for feedback: it is knocked back.
class FeedbackBarrier : public Behaviour, public IShouldFeedback {
public:
    bool IVibrate() override { return true; }
    ItemType IGetItemType() override { return ItemType::Barrier; }
};

TEST_F(PlayerRootEntityTest, AKnockBackSlidesBackPausesAndRunsOn) {
    // Far enough along the track to leave room for sliding back six units.
    AddItem<FeedbackBarrier>({0, 1, 10});
    StartRun();
    float peak = 0;
    while (!Root()->IsRepel && GetEngine().GetTime().TotalTime < 3) {
        // Taken before each frame, so it ends up as the position just before the frame of the hit.
        peak = Root()->SplineController()->Position;
        RunFrames(1);
    }
    ASSERT_TRUE(Root()->IsRepel);
    RunSeconds(0.2f);
    // StartRun lifted the finger, which would give a bubble; during the knock-back the player is
    // the solid body all the same.
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    // Drags are ignored while it lasts.
    Drag(180);
    EXPECT_FLOAT_EQ(Root()->positionOnTouch.x, 0);
    // Lifted again so that the ignored drag cannot steer once the run goes on.
    GetEngine().Touch().FingerUp(1, {540, 900});
    // The stop marks the end of the slide and the start of the pause.
    while (!Root()->stop && GetEngine().GetTime().TotalTime < 5) {
        RunFrames(1);
    }
    ASSERT_TRUE(Root()->stop);
    float back = Root()->SplineController()->Position;
    // Six units behind where it was hit, give or take the frame it was hit in.
    EXPECT_NEAR(peak - back, 6, 0.3f);

    // The pause ends between 0.45 s and 0.55 s; the knock-back flag and the stop are both cleared
    // by then.
    RunSeconds(0.45f);
    EXPECT_TRUE(Root()->IsRepel);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    EXPECT_FLOAT_EQ(Root()->SplineController()->Position, back);
    RunSeconds(0.1f);
    EXPECT_FALSE(Root()->stop);
    EXPECT_FALSE(Root()->IsRepel);
    EXPECT_EQ(Player()->GetAnimator()->CurrentStateName(), "Ani_Run1");
    RunSeconds(0.5f);
    // Half a second at speed 8 is about 4 units, so more than 3 shows a run at normal pace again.
    EXPECT_GT(Root()->SplineController()->Position, back + 3);
}

// Level 1's track runs straight along +z at first, a point every 2 m; a branch leaves its
// sixth point (z = 10) towards +x, and a second one towards -x.
TEST_F(PlayerRootEntityTest, AtAJunctionTheRootTakesTheFirstPath) {
    Spline* track = LevelReader::instance()->spline();
    // The branches are built to start at z = 10, so the test first makes sure that point 5 of the
    // loaded track lies there.
    ASSERT_NEAR(track->GetPoint(5).z, 10, 1e-3f);
    const auto branch = [&](const char* name, float side) {
        Spline* spline = GetEngine().CreateGameObject(name)->AddComponent<Spline>();
        // The side of 1 or -1 mirrors the branch. Its points lie on one line at 45 degrees to the
        // track.
        spline->Points = {{0, 0, 10}, {side * 10, 0, 20}, {side * 20, 0, 30}};
        spline->Refresh();
        return spline;
    };
    Spline* right = branch("Right", 1);
    Spline* left = branch("Left", -1);
    // Keyed by the junction's point index. The right branch is listed first, and that order
    // decides the expected path.
    track->Connections = {{5, {{right, 0}, {left, 0}}}};
    StartRun();
    RunSeconds(2);

    const SplineFollower* follower = Root()->SplineController();
    EXPECT_EQ(follower->spline, right);
    // 16 m in 2 s at the character's speed of 8: the last 6 of them on the branch.
    EXPECT_NEAR(follower->Position, 6, 0.2f);
    EXPECT_TRUE(TestSupport::Near(Root()->transform()->Position(),
                                  right->GetPointAtDistance(follower->Position), 1e-3f));
    // Six units along the 45 degree branch is about 4.2 towards +x.
    EXPECT_GT(Player()->transform()->Position().x, 3) << "the character follows it";
}

}  // namespace
}  // namespace Zandrel
