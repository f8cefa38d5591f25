#include "items/SceneNpc.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "items/ItemSession.h"
#include "items/ShowEffect.h"
#include "items/ShownEffects.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorDescription.h"

namespace Zandrel {
namespace {

using TestSupport::ItemSession;

// The musketeer stands in the middle of the track, 3 m from the start.
constexpr Vector3 NpcAt{0, 1, 3};
// Its back (-z when it faces +z) turned 60 degrees to its left about its up, then 30 degrees
// back about its front: left, up and back.
constexpr Vector3 FlyLeft{-0.75f, 0.4330127f, -0.5f};
constexpr Vector3 FlyRight{0.75f, 0.4330127f, -0.5f};
// Facing the player (turned 180 degrees), its left is the track's right and its back is ahead.
constexpr Vector3 FlyLeftFacingBack{0.75f, 0.4330127f, 0.5f};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SceneNpcTest : public ItemSession {
protected:
    SceneNpc* AddNpc(const char* name, float yaw = 0) {
        GameObject* npc = AddTrigger(NpcAt);
        npc->SetName(name);
        npc->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        npc->AddComponent<AnimatorDescription>()->AssetName = "Npc";
        return npc->AddComponent<SceneNpc>();
    }

    // Runs for the time and reports whether the player struck at any frame of it.
    bool RunWatchingStrike(float seconds) {
        bool struck = false;
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds + 0.5f); ++frame) {
            RunFrames(1);
            struck = struck || Player()->GetAnimator()->CurrentStateName() == "Ani_Attack1";
        }
        return struck;
    }
};

TEST_F(SceneNpcTest, AimsAtOnceAndAnswersAsAMusketeer) {
    SceneNpc* npc = AddNpc("NPC2");
    EXPECT_EQ(npc->gameObject()->GetComponent<Animator>()->CurrentStateName(),
              SceneNpc::AttackState);

    auto& feedback = static_cast<IShouldFeedback&>(*npc);
    EXPECT_EQ(feedback.IGetItemType(), ItemType::Musketeer);
    EXPECT_TRUE(feedback.IVibrate());
    auto& counted = static_cast<IAddItemByCount&>(*npc);
    EXPECT_EQ(counted.IGetItemType(), ItemType::Musketeer);
    // The shipped configuration: a musketeer costs 3.
    EXPECT_EQ(counted.IGetItemCount(), 3);

    auto& once = static_cast<ISetActive&>(*npc);
    EXPECT_FALSE(once.IsDead());
    once.IOnSetActive(Player()->transform()->Position() + Vector3::Up());
    EXPECT_TRUE(once.IsDead());
    EXPECT_TRUE(npc->gameObject()->ActiveSelf());
}

struct FlightCase {
    const char* name;
    const char* objectName;
    float yaw;
    bool left;
    Vector3 direction;
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneNpcFlightTest : public SceneNpcTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(SceneNpcFlightTest, FliesOffToItsSideOnceHoweverOftenAsked) {
    const FlightCase& c = GetParam();
    SceneNpc* npc = AddNpc(c.objectName, c.yaw);
    EXPECT_EQ(npc->IsLeft(), c.left);

    // One contact asks the type up to four times in the same step: one flight starts.
    size_t tweens = GetEngine().Tweens().ActiveCount();
    for (int question = 0; question < 4; ++question) {
        EXPECT_EQ(npc->IGetItemType(), ItemType::Musketeer);
    }
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), tweens + 1);

    // A lasting contact asks again on later steps; the flight goes on as it began.
    RunSeconds(1);
    ASSERT_TRUE(npc->gameObject()->ActiveSelf());
    npc->IGetItemType();
    RunSeconds(1.05f);
    EXPECT_FALSE(npc->gameObject()->ActiveSelf());
    ExpectNear(npc->transform()->Position(), NpcAt + c.direction * SceneNpc::FlyFar, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SceneNpcFlightTest,
    ::testing::Values(FlightCase{"OneFliesLeft", "NPC1", 0, true, FlyLeft},
                      FlightCase{"TwoFliesRight", "NPC2", 0, false, FlyRight},
                      FlightCase{"WithoutNpcInTheNameFliesRight", "Musketeer", 0, false, FlyRight},
                      FlightCase{"ABadNumberFliesRight", "NPCx", 0, false, FlyRight},
                      FlightCase{"TurnedAroundFliesToItsOwnLeft", "NPC1", 180, true,
                                 FlyLeftFacingBack}),
    [](const auto& info) { return std::string(info.param.name); });

struct NpcRunIntoCase {
    const char* name;
    MyPlayerState form;
    bool strikes;
    std::vector<int> effects;
};

void PrintTo(const NpcRunIntoCase& c, std::ostream* os) {
    *os << c.name;
}

class RunIntoNpcTest : public SceneNpcTest, public ::testing::WithParamInterface<NpcRunIntoCase> {};

TEST_P(RunIntoNpcTest, CostsEnergyInEitherFormTheBodyStrikesABubbleSplashes) {
    const NpcRunIntoCase& c = GetParam();
    SceneNpc* npc = AddNpc("NPC2");
    StartRunAs(c.form);
    TestSupport::ShownEffects effects(GetEngine().Events());

    // Reached after about 0.4 s; the strike lasts a quarter of a second.
    EXPECT_EQ(RunWatchingStrike(1), c.strikes);
    EXPECT_EQ(Player()->CurrentWaterCount, 3);
    EXPECT_TRUE(npc->IsDead());
    EXPECT_EQ(effects.TypeIds(), c.effects);
    for (const auto& shown : effects.All()) {
        EXPECT_EQ(shown.OwnerId, Player()->Id());
    }

    // Two seconds after the contact it has flown off once and is gone. The player waits, short
    // of the level's own items.
    Root()->SetStop(true);
    RunSeconds(1.5f);
    EXPECT_FALSE(npc->gameObject()->ActiveSelf());
    ExpectNear(npc->transform()->Position(), NpcAt + FlyRight * SceneNpc::FlyFar, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Items, RunIntoNpcTest,
    ::testing::Values(NpcRunIntoCase{"Body", MyPlayerState::Body, true, {}},
                      NpcRunIntoCase{
                          "Bubble", MyPlayerState::Bubble, false, {EffectId::NpcSplash}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
