/*
 * Plays a game session in simulated time and checks how the player's form, bubble cloud, energy,
 * movement and camera react. Input enters as touches or as direct calls on the player; RunFrames
 * and RunSeconds then let the state machine, fades and timers work before the results are read.
 * The checks thus depend on the time run so far, with some made in the middle of a fade. Much of
 * the arithmetic starts from the 6 energy and 11 bubbles the session's player has when shown. One
 * derived fixture edits a data table before the session loads it, and another repeats a single
 * test over several starting energies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "items/CameraFollower.h"
#include "items/CameraViewPortSetting.h"
#include "items/ShowEffect.h"
#include "items/ShownEffects.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Layers.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/framework/EntityManager.h"
#include "platform/spline/SplineFollower.h"
#include "player/BubbleEntity.h"
#include "player/PlayerBody.h"
#include "player/PlayerSession.h"

namespace Zandrel {
namespace {

class MyPlayerEntityTest : public TestSupport::PlayerSession {
protected:
    CameraFollower& Camera() const { return *Player()->CameraFollower.Get(); }

    // The rig's targets are those of the preset.
    void ExpectView(const CameraViewPortSettingSo& preset) const {
        EXPECT_FLOAT_EQ(Camera().targetHRotateEuler.y, preset.rotate);
        EXPECT_FLOAT_EQ(Camera().targetVRotateEuler.x, preset.evel);
        // The preset's offset and the rig's target point have opposite signs along z.
        EXPECT_FLOAT_EQ(Camera().scaleTargetPointPos.z, -preset.offset.z);
    }

    // Reads 0 while the body is fully there and 1 once it has faded out for the bubble form.
    float Dissolve() const {
        return Player()->GetBody()->SkinMeshRender()->Material.GetFloat(PlayerBody::DissolveValue);
    }
};

TEST_F(MyPlayerEntityTest, AShownPlayerStandsIdleAsABodyWithItsStartingEnergy) {
    MyPlayerEntity* player = Player();
    EXPECT_EQ(player->State, PlayerState::Idle);
    EXPECT_EQ(player->FSM()->CurrentStateKey(), MyPlayerFState::Idle);
    EXPECT_EQ(player->MyPlayerState, MyPlayerState::Body);
    EXPECT_EQ(player->GetAnimator()->CurrentStateName(), "Ani_Idle1");
    EXPECT_EQ(player->CurrentWaterCount, 6);
    // 6 energy is the start of stage 3 of the shipped table.
    EXPECT_EQ(player->CurrentLeveIndex, 3);
    // The value equals 6 / 15, the energy held over the 15 at which the top stage starts.
    EXPECT_FLOAT_EQ(player->WaterLevelProgress, 0.4f);
    // The starting cloud and one more bubble for the gain of 6.
    EXPECT_EQ(player->ShownBubbleCount(), 11);
    // The player runs after this node of the root, which moves ahead of it along the track.
    EXPECT_EQ(player->FollowerPos.Get(), Root()->EmptyNode()->gameObject());
    EXPECT_FLOAT_EQ(Dissolve(), 0);
    EXPECT_EQ(player->gameObject()->Layer(), Layers::NameToLayer("Player"));
}

TEST_F(MyPlayerEntityTest, NothingMovesBeforeTheRunStarts) {
    Vector3 start = Player()->transform()->Position();
    RunSeconds(1);
    EXPECT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Idle);
    EXPECT_FLOAT_EQ(Player()->transform()->Position().z, start.z);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
}

TEST_F(MyPlayerEntityTest, TheFormFollowsTheFinger) {
    TouchInput& touch = GetEngine().Touch();
    // The first touch also takes the player from Idle to Move. As long as the finger stays down
    // the form is the body, and lifting it gives the bubble form.
    touch.FingerDown(1, {360, 900});
    RunFrames(1);
    EXPECT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Move);
    RunSeconds(0.3f);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    EXPECT_EQ(Player()->GetAnimator()->CurrentStateName(), "Ani_Run1");

    touch.FingerUp(1, {360, 900});
    // Two frames are enough for the form to switch but not for the change to finish, so
    // MyPlayerState already reads Bubble while IsChanging still holds.
    RunFrames(2);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Bubble);
    EXPECT_TRUE(Player()->IsChanging());
    RunSeconds(0.6f);
    EXPECT_FALSE(Player()->IsChanging());
    EXPECT_FLOAT_EQ(Dissolve(), 1);
    EXPECT_FALSE(Player()->GetBody()->SkinMeshRender()->CastShadows);

    touch.FingerDown(1, {360, 900});
    RunFrames(1);
    // The finger moves while the change back to the body is under way, which must neither stop nor
    // reverse it.
    touch.FingerMove(1, {370, 900});
    RunSeconds(0.8f);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    EXPECT_FALSE(Player()->IsChanging());
    EXPECT_FLOAT_EQ(Dissolve(), 0);
}

TEST_F(MyPlayerEntityTest, ABodyWithoutBubblesTakesShapeAtOnce) {
    StartRun();
    // No finger is down after the start, so the player turns into bubbles, and 0.8 s also leaves
    // time for that change to end.
    RunSeconds(0.8f);
    ASSERT_EQ(Player()->MyPlayerState, MyPlayerState::Bubble);
    // The body's return normally hangs on the completions its bubbles run. With the cloud emptied
    // there is none to wait for, so the change must end without them instead of staying open for
    // good.
    Player()->HideBubbleEntity(static_cast<int>(Player()->BubbleEntityIds.size()));
    ASSERT_EQ(Player()->ShownBubbleCount(), 0);

    GetEngine().Touch().FingerDown(1, {360, 900});
    RunFrames(2);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    EXPECT_FALSE(Player()->IsChanging());
    // The form is settled after two frames, but the dissolve value is read only after time for a
    // fade.
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Dissolve(), 0);
}

// Each bubble's completion fades the body in, all in one frame: one fade does what they would.
TEST_F(MyPlayerEntityTest, TheBodyFadesOnceForRequestsAlikeInOneFrame) {
    PlayerBody& body = *Player()->GetBody();
    // The number of running routines stands in for the number of fades started. It is compared
    // with this starting value because the session may have routines of its own.
    size_t before = GetEngine().RoutineCount();
    body.PlayMatAni2(true, nullptr);
    body.PlayMatAni2(true, nullptr);
    EXPECT_EQ(GetEngine().RoutineCount(), before + 1);

    // The other way in the same frame is a fade of its own, and the last one asked for wins.
    body.PlayMatAni2(false, nullptr);
    // The earlier fade in is still counted here: a request the other way adds a routine and does
    // not lower the number.
    EXPECT_EQ(GetEngine().RoutineCount(), before + 2);
    RunFrames(1);
    // This is the same request as the last one, yet a frame has passed, so it is not merged with
    // it. Merging holds within one frame only.
    body.PlayMatAni2(false, nullptr);
    EXPECT_EQ(GetEngine().RoutineCount(), before + 3) << "a later frame starts again";
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Dissolve(), 1);
}

// Each faded bubble runs the completion once, 0.1 s after the fades began, all from one timer.
TEST_F(MyPlayerEntityTest, EveryFadedBubbleRunsTheCompletionOnce) {
    MyPlayerEntity* player = Player();
    const int bubbles = player->ShownBubbleCount();
    // With a single bubble, one run for the whole cloud and one run per bubble could not be told
    // apart.
    ASSERT_GT(bubbles, 1);
    size_t before = GetEngine().RoutineCount();
    int runs = 0;
    player->ChangeBubbleEntityState(MyPlayerState::Bubble, [&runs] { ++runs; });
    EXPECT_EQ(GetEngine().RoutineCount(), before + 2) << "one fade for them all and one timer";
    // The two waits fall on either side of the 0.1 s delay: nothing has run at 0.05 s, and all the
    // runs are in at 0.15 s.
    RunSeconds(0.05f);
    EXPECT_EQ(runs, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(runs, bubbles);
}

// One fade steps the whole cloud; a bubble hidden while it runs keeps the look its hide gave it.
TEST_F(MyPlayerEntityTest, TheCloudFadesOutTogetherAndAHiddenBubbleIsLeftAlone) {
    MyPlayerEntity* player = Player();
    // At least two bubbles must remain after one is hidden below, so that the rest can still be
    // checked as a group.
    ASSERT_GT(player->ShownBubbleCount(), 2);
    auto modelOf = [](int id) {
        EntityLogic* bubble = GameEntry::Entity().GetEntity(id);
        return bubble->gameObject()->GetComponentInChildren<MeshRenderer>(true);
    };
    auto dissolveOf = [](const MeshRenderer* model) {
        return model->Material.GetFloat(PlayerBody::DissolveValue, -1);
    };
    player->ChangeBubbleEntityState(MyPlayerState::Body, nullptr);
    // Stops partway through the fade, where bubbles stepped separately or started at different
    // times would show different values.
    RunSeconds(0.3f);
    const float midway = dissolveOf(modelOf(player->BubbleEntityIds.back()));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    for (int id : player->BubbleEntityIds) {
        EXPECT_FLOAT_EQ(dissolveOf(modelOf(id)), midway) << id;
    }
    // Fetched before the hide, because HideBubbleEntity takes ids from the front of the list and
    // this one can't be looked up through it afterwards.
    MeshRenderer* hidden = modelOf(player->BubbleEntityIds.front());
    player->HideBubbleEntity(1);
    RunSeconds(1);
    // The hide puts the look back to 0 with shadows on. A fade that still stepped this bubble
    // would drive it to 1 like the others.
    EXPECT_FLOAT_EQ(dissolveOf(hidden), 0);
    EXPECT_TRUE(hidden->CastShadows);
    for (int id : player->BubbleEntityIds) {
        EXPECT_FLOAT_EQ(dissolveOf(modelOf(id)), 1) << id;
        EXPECT_FALSE(modelOf(id)->CastShadows) << id;
    }
}

// A hidden bubble's object serves the next bubble: it must come back as its asset made it, not
// faded out as the body form left it.
TEST_F(MyPlayerEntityTest, ABubbleShownAgainLooksLikeANewOne) {
    TouchInput& touch = GetEngine().Touch();
    // Press, release and press again take the player from body to bubbles and back. The second
    // change to the body is what fades the cloud out and leaves the bubbles without shadow and
    // trail.
    touch.FingerDown(1, {360, 900});
    RunSeconds(0.3f);
    touch.FingerUp(1, {360, 900});
    RunSeconds(1);
    touch.FingerDown(1, {360, 900});
    RunSeconds(1);
    ASSERT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    EntityManager& entities = GameEntry::Entity();
    auto* faded =
        dynamic_cast<BubbleEntity*>(entities.GetEntity(Player()->BubbleEntityIds.front()));
    ASSERT_NE(faded, nullptr);
    GameObject* object = faded->gameObject();
    MeshRenderer* model = object->GetComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(model, nullptr);
    GameObject* trail = model->transform()->GetChild(0)->gameObject();
    // Both asserts prove that the bubble really is in its faded look. Without them the checks
    // after its return could pass on an object that never changed.
    ASSERT_FALSE(model->CastShadows);
    ASSERT_FALSE(trail->ActiveSelf());

    // The order matters: hiding first frees the object that the add then takes up. The new
    // bubble's id goes to the back of the list, where it is read next.
    Player()->HideBubbleEntity(1);
    Player()->AddBubbleEntity(1, Player());
    auto* shown = dynamic_cast<BubbleEntity*>(entities.GetEntity(Player()->BubbleEntityIds.back()));
    ASSERT_NE(shown, nullptr);
    // The model and trail pointers were taken from the old bubble, so they say something about the
    // new one only if the object is the same.
    ASSERT_EQ(shown->gameObject(), object) << "the hidden bubble's object is used again";
    EXPECT_TRUE(model->CastShadows);
    EXPECT_TRUE(trail->ActiveSelf());
    EXPECT_FLOAT_EQ(model->Material.GetFloat(PlayerBody::DissolveValue), 0);
    EXPECT_EQ(shown->Follow(), Player());
}

TEST_F(MyPlayerEntityTest, TheEnergyStaysWithinItsRangeSoLossesStillCount) {
    MyPlayerEntity* player = Player();
    // The sum 6 + 20 is cut to 15 and stored so, hence a loss of 4 leaves 11. Were the surplus
    // kept, the player would still hold 22 and the loss would not show.
    EXPECT_EQ(player->AddCurrentWaterCount(20), 15);
    EXPECT_EQ(player->AddCurrentWaterCount(-4), 11);
    EXPECT_EQ(player->AddCurrentWaterCount(-11), 0);
    EXPECT_EQ(player->State, PlayerState::Dead);
    // The deadly loss returns 0 and sets the Dead state, but the stored count keeps the 11 from
    // before it.
    EXPECT_EQ(player->CurrentWaterCount, 11);
}

// The bubbles of the show, of its energy gain and of later gains all follow this player, so
// they fly with it as it runs.
TEST_F(MyPlayerEntityTest, EveryBubbleOfTheCloudFollowsThisPlayer) {
    Player()->AddCurrentWaterCount(2);
    // The 11 bubbles at the start and one for the gain of 2.
    ASSERT_EQ(Player()->BubbleEntityIds.size(), 12u);
    StartRun();
    RunSeconds(1);
    ASSERT_EQ(Player()->MyPlayerState, MyPlayerState::Bubble);
    const Vector3 player = Player()->transform()->Position();
    // Makes the distance check below tell something: past z = 5, a bubble left behind near z = 0
    // misses the tolerance of 2.
    ASSERT_GT(player.z, 5);
    for (int id : Player()->BubbleEntityIds) {
        const auto* bubble = dynamic_cast<const BubbleEntity*>(GameEntry::Entity().GetEntity(id));
        ASSERT_NE(bubble, nullptr) << id;
        EXPECT_EQ(bubble->Follow(), Player()) << id;
        // Bubbles trail the running player by up to about 1.5.
        EXPECT_NEAR(bubble->transform()->Position().z, player.z, 2) << id;
    }
}

// The shipped content with the top stage starting at 12 energy instead of 15.
class MyPlayerEntityLowCapTest : public MyPlayerEntityTest {
protected:
    // Works on a copy of the shipped assets, and the table has to be rewritten before the folder
    // is handed to the session that reads it.
    std::filesystem::path SessionAssets() override {
        CopyShippedAssets();
        const std::filesystem::path table = GameMainFile("DataTables/WaterLevel.txt");
        std::string text = ReadFile(table);
        // The tabs on both sides make the match cover two whole neighbouring cells, so a 5 that
        // ends a longer number is not taken.
        const std::string top = "\t5\t15\t";
        const size_t at = text.find(top);
        // EXPECT is used since gtest's ASSERT macros return without a value, which a function with
        // a result does not allow.
        EXPECT_NE(at, std::string::npos);
        WriteFile(table, text.replace(at, top.size(), "\t5\t12\t"));
        return AssetsDir();
    }
};

TEST_F(MyPlayerEntityLowCapTest, TheEnergyStopsAtTheTopStageSoALossStillCounts) {
    MyPlayerEntity* player = Player();
    ASSERT_EQ(player->MaxEnergyCount(), 12);
    // The cap follows the table: 6 + 20 stops at 12, and the loss of 4 then gives 8.
    EXPECT_EQ(player->AddCurrentWaterCount(20), 12);
    EXPECT_EQ(player->AddCurrentWaterCount(-4), 8);
    EXPECT_EQ(player->CurrentWaterCount, 8);
}

TEST_F(MyPlayerEntityTest, GainsGrowTheCloudAndLossesLeaveIt) {
    MyPlayerEntity* player = Player();
    size_t before = player->BubbleEntityIds.size();
    player->AddCurrentWaterCount(2);
    EXPECT_EQ(player->BubbleEntityIds.size(), before + 1);
    // A loss lowers the energy but hides no bubble, so the cloud's size does not track the energy.
    player->AddCurrentWaterCount(-1);
    EXPECT_EQ(player->BubbleEntityIds.size(), before + 1);
}

TEST_F(MyPlayerEntityTest, AGainFillsTheBodyAndGrowsIt) {
    MyPlayerEntity* player = Player();
    player->JudgeTrigger(3, 3, true, false);
    // Fullness and scale are read after 0.6 s, once the growth has played out.
    RunSeconds(0.6f);
    // Stage 3 adds 6 fullness; 3 units of 0.03 scale each.
    EXPECT_FLOAT_EQ(player->GetBody()->PNum(), 6);
    EXPECT_FLOAT_EQ(player->GetBody()->SkinMeshRender()->GetBlendShapeWeight(0), 6);
    EXPECT_NEAR(player->GetBody()->ScaleBody()->LocalScale().x, 1.09f, 1e-4f);
    EXPECT_EQ(player->CurrentWaterCount, 9);
    EXPECT_EQ(player->CurrentLeveIndex, 3);
    // Energy goes from 9 to 10, where stage 4 begins. The index is checked with no frame run in
    // between, so the call itself must raise it.
    player->JudgeTrigger(1, 1, true, false);
    EXPECT_EQ(player->CurrentLeveIndex, 4);
}

TEST_F(MyPlayerEntityTest, RunsAfterItsTargetOnTheGround) {
    StartRun();
    RunSeconds(1);
    CharacterController* controller = Player()->GetCharacterController();
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Player()->transform()->Position().y, 0, 0.05f);
    // Each 0.02 s step the node runs 0.16 ahead and the player closes 60 % of the gap, so it
    // trails by 0.16 * 0.4 / 0.6.
    float gap = Root()->EmptyNode()->Position().z - Player()->transform()->Position().z;
    // In the steady state gap = (gap + 0.16) * 0.4, which gives 0.064 / 0.6, about 0.107. The
    // second run before this is 50 steps, ample for the gap to settle.
    EXPECT_NEAR(gap, 0.16f * 0.4f / 0.6f, 0.005f);
}

// The root turned by hand, its track follower off: the root's yaw and the player's heading come
// round to each new turn.
TEST_F(MyPlayerEntityTest, TurnsWithTheRootEachTimeItTurns) {
    StartRun();
    RunSeconds(0.5f);
    // The follower steers the root along the track and would work against the rotations set by
    // hand below.
    Root()->gameObject()->GetComponent<SplineFollower>()->SetEnabled(false);
    // From 40 to 330 the heading passes through 0, a turn of 70 degrees the short way, and the
    // last turn is a mere half degree. The yaw has to read 330 itself, not -30.
    for (float yaw : {40.0f, 330.0f, 329.5f}) {
        Root()->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        RunSeconds(2);
        EXPECT_NEAR(Root()->WordRotation.y, yaw, 1e-3f) << yaw;
        EXPECT_TRUE(TestSupport::SameRotation(Player()->transform()->Rotation(),
                                              Quaternion::Euler(0, yaw, 0)))
            << yaw;
    }
}

TEST_F(MyPlayerEntityTest, TheCameraFollowsTheShownPlayerInTheRunningView) {
    ASSERT_NE(Player()->CameraFollower.Get(), nullptr);
    EXPECT_EQ(Camera().Target.Get(), Player()->gameObject());
    ExpectView(CameraViewPortSetting::instance()->CPI);
    StartRun();
    RunSeconds(2);
    // Closing 5 % of the gap each step, the rig trails a player at 8 m/s by about 3 m.
    float lag = Player()->transform()->Position().z - Camera().transform()->Position().z;
    // With 0.16 m run per step, lag = (lag + 0.16) * 0.95 settles at 3.04.
    EXPECT_NEAR(lag, 3, 0.5f);
}

TEST_F(MyPlayerEntityTest, AtTheBattleLineTheCameraTakesTheBattleView) {
    StartRun();
    RunSeconds(0.5f);
    // The state is set directly instead of running to the line. The view is compared by the rig's
    // targets, so there is no need to wait for the camera to arrive.
    Player()->State = PlayerState::OverBattleLine;
    RunSeconds(0.1f);
    ExpectView(CameraViewPortSetting::instance()->Battle);
    EXPECT_EQ(Camera().Target.Get(), Player()->gameObject());
}

TEST_F(MyPlayerEntityTest, ADeadPlayerIsNoLongerFollowed) {
    StartRun();
    RunSeconds(0.5f);
    // The loss is larger than the 6 held, so it kills, and the short wait lets the state machine
    // reach Dead.
    Player()->AddCurrentWaterCount(-20);
    RunSeconds(0.1f);
    ASSERT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Dead);
    EXPECT_EQ(Camera().Target.Get(), nullptr);
}

// The home form's grow-up reward always shows its burst on the player; below the top stage it
// also gives 12 energy.
struct GrowupCase {
    // Forms the end of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    int energyBefore;
    int energyAfter;
    int stageAfter;
    size_t bubblesAdded;
};

// Found by gtest through argument-dependent lookup. Without it a failing case would be printed as
// raw bytes.
void PrintTo(const GrowupCase& c, std::ostream* os) {
    *os << c.name;
}

class GrowupTest : public MyPlayerEntityTest, public ::testing::WithParamInterface<GrowupCase> {};

TEST_P(GrowupTest, ShowsTheGrowUpBurstOnThePlayer) {
    const GrowupCase& c = GetParam();
    MyPlayerEntity* player = Player();
    // Moves the energy from 6 to the case's value: -4 for a start at 2, +9 for a start at 15.
    player->AddCurrentWaterCount(c.energyBefore - player->CurrentWaterCount);
    // Brings the stage in line with the energy just set, since the outcome of Growup depends on
    // the stage.
    player->CheckAndUpdateWaterLevel();
    // Counted after the set-up, because the gain that leads to 15 can add bubbles too.
    size_t bubbles = player->BubbleEntityIds.size();
    // Created right before the call, so that it collects the effects of Growup and none from the
    // set-up.
    TestSupport::ShownEffects effects(GetEngine().Events());
    player->Growup();
    RunFrames(1);
    ASSERT_EQ(effects.TypeIds(), std::vector<int>{EffectId::GrowUp});
    EXPECT_EQ(effects.All()[0].OwnerId, player->Id());
    EXPECT_EQ(player->CurrentWaterCount, c.energyAfter);
    EXPECT_EQ(player->CurrentLeveIndex, c.stageAfter);
    EXPECT_EQ(player->BubbleEntityIds.size(), bubbles + c.bubblesAdded);
}

// Below the top, 2 + 12 = 14 lands in stage 4 and the gain adds one bubble. At the top neither
// energy nor cloud changes, and just the burst is left.
INSTANTIATE_TEST_SUITE_P(Stages, GrowupTest,
                         ::testing::Values(GrowupCase{"BelowTheTop", 2, 14, 4, 1},
                                           GrowupCase{"AtTheTop", 15, 15, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
