/*
 * Runs the player into obstacles and checks the energy taken, the knock-back, the effects shown
 * and the state of a fence's air door. The case tables choose a behaviour through a pointer to an
 * instance of Add. The contract cases only ask a behaviour which interfaces it has and what they
 * answer; the other tests start a run in one form and let time pass. Where effects are checked,
 * ShownEffects is connected after StartRunAs but before the player reaches the obstacle, so that
 * it sees the first contact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "items/ItemSession.h"
#include "items/SceneBarrier.h"
#include "items/SceneFireFence.h"
#include "items/SceneIronFence.h"
#include "items/SceneMagma.h"
#include "items/SceneMeshFence.h"
#include "items/ScenePricks.h"
#include "items/SceneWarningBar.h"
#include "items/ShowEffect.h"
#include "items/ShownEffects.h"
#include "platform/engine/EngineTestSupport.h"
#include "support/PlayerForms.h"

namespace Zandrel {
namespace {

class ObstaclesTest : public TestSupport::ItemSession {
protected:
    // The obstacle stands in the middle of the track, 3 m from the start.
    GameObject* AddObstacle() { return AddTrigger({0, 1, 3}); }
};

using Attach = Behaviour* (*)(GameObject*);

// Each instance has the plain signature of Attach, so a table can hold its address and pick a
// behaviour type at run time.
template <typename T>
Behaviour* Add(GameObject* object) {
    return object->AddComponent<T>();
}

// The shipped configuration: a barrier or an iron fence costs 3, a fire fence 4, magma 1 and
// pricks 2.
struct ContractCase {
    const char* name;
    Attach add;
    // Empty for an obstacle that costs nothing. Such an item must not offer IAddItemByCount at
    // all, and the count beside it is then not looked at.
    std::optional<ItemType> type;
    int count;
    bool feedback;
    bool effect;
    bool airDoor;
};

class ObstacleContractTest : public ObstaclesTest,
                             public ::testing::WithParamInterface<ContractCase> {};

TEST_P(ObstacleContractTest, AnswersItsContracts) {
    const ContractCase& c = GetParam();
    Behaviour* item = c.add(AddObstacle());

    auto* counted = dynamic_cast<IAddItemByCount*>(item);
    // The interface must be there exactly when the case has a type: a mesh fence that offers it
    // fails just as a barrier that lacks it. Once this holds, a non-null pointer also means that
    // c.type can be read below.
    ASSERT_EQ(counted != nullptr, c.type.has_value());
    if (counted) {
        EXPECT_EQ(counted->IGetItemType(), *c.type);
        EXPECT_EQ(counted->IGetItemCount(), c.count);
    }
    auto* feedback = dynamic_cast<IShouldFeedback*>(item);
    ASSERT_EQ(feedback != nullptr, c.feedback);
    if (feedback) {
        // Reading the type here relies on the table: a case with feedback set must also have a
        // type.
        EXPECT_EQ(feedback->IGetItemType(), *c.type);
        EXPECT_TRUE(feedback->IVibrate());
    }
    EXPECT_EQ(dynamic_cast<IShowEffect*>(item) != nullptr, c.effect);
    EXPECT_EQ(dynamic_cast<ISetAirDoor*>(item) != nullptr, c.airDoor);
    // Obstacles are never used up, and none is a check point.
    EXPECT_EQ(dynamic_cast<ISetActive*>(item), nullptr);
    EXPECT_EQ(dynamic_cast<ICheckPoint*>(item), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ObstacleContractTest,
    ::testing::Values(
        ContractCase{"Barrier", &Add<SceneBarrier>, ItemType::Barrier, 3, true, true, false},
        ContractCase{"IronFence", &Add<SceneIronFence>, ItemType::IronFence, 3, true, true, true},
        ContractCase{"MeshFence", &Add<SceneMeshFence>, std::nullopt, 0, false, false, true},
        ContractCase{"FireFence", &Add<SceneFireFence>, ItemType::FireFence, 4, true, true, false},
        ContractCase{"Magma", &Add<SceneMagma>, ItemType::Magma, 1, false, false, false},
        ContractCase{"Pricks", &Add<ScenePricks>, ItemType::Pricks, 2, false, false, false},
        ContractCase{"WarningBar", &Add<SceneWarningBar>, std::nullopt, 0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What one run into the obstacle does to a player that starts with 6 energy, and the effects
// it shows.
struct RunIntoCase {
    const char* name;
    Attach add;
    MyPlayerState form;
    int energy;
    bool knockedBack;
    std::vector<int> effects;
};

// GoogleTest prints a failing case through this function. Without it the struct would appear as
// raw bytes.
void PrintTo(const RunIntoCase& c, std::ostream* os) {
    *os << c.name;
}

class RunIntoObstacleTest : public ObstaclesTest,
                            public ::testing::WithParamInterface<RunIntoCase> {};

TEST_P(RunIntoObstacleTest, TakesEnergyAndKnocksBackByTheForm) {
    const RunIntoCase& c = GetParam();
    c.add(AddObstacle());
    StartRunAs(c.form);
    TestSupport::ShownEffects effects(GetEngine().Events());

    // Reached after about 0.4 s; a knock-back takes 0.8 s and pauses 0.5 s before the next try.
    bool knockedBack = RunWatchingKnockBack(1);
    // A knock-back and its pause take 1.3 s together, longer than the second watched, so a barrier
    // or iron fence is paid for once: 6 - 3 = 3.
    EXPECT_EQ(Player()->CurrentWaterCount, c.energy);
    EXPECT_EQ(knockedBack, c.knockedBack);
    EXPECT_NE(Player()->State, PlayerState::Dead);
    EXPECT_EQ(effects.TypeIds(), c.effects);
}

using TestSupport::Body;
using TestSupport::Bubble;
constexpr int Hit = EffectId::BarrierHit;
constexpr int Burn = EffectId::FireBurn;

// The form decides more than the price. A fire fence takes 4 from both forms but shows its burn
// for the body alone, while an iron fence and pricks let a bubble pass with its 6 energy.
INSTANTIATE_TEST_SUITE_P(
    Items, RunIntoObstacleTest,
    ::testing::Values(RunIntoCase{"BarrierBody", &Add<SceneBarrier>, Body, 3, true, {Hit}},
                      RunIntoCase{"BarrierBubble", &Add<SceneBarrier>, Bubble, 3, true, {Hit}},
                      RunIntoCase{"IronFenceBody", &Add<SceneIronFence>, Body, 3, true, {Hit}},
                      RunIntoCase{"IronFenceBubble", &Add<SceneIronFence>, Bubble, 6, false, {}},
                      RunIntoCase{"MeshFenceBody", &Add<SceneMeshFence>, Body, 6, false, {}},
                      RunIntoCase{"MeshFenceBubble", &Add<SceneMeshFence>, Bubble, 6, false, {}},
                      RunIntoCase{"FireFenceBody", &Add<SceneFireFence>, Body, 2, false, {Burn}},
                      RunIntoCase{"FireFenceBubble", &Add<SceneFireFence>, Bubble, 2, false, {}},
                      RunIntoCase{"PricksBody", &Add<ScenePricks>, Body, 4, false, {}},
                      RunIntoCase{"PricksBubble", &Add<ScenePricks>, Bubble, 6, false, {}},
                      RunIntoCase{"WarningBarBody", &Add<SceneWarningBar>, Body, 6, false, {}},
                      RunIntoCase{"WarningBarBubble", &Add<SceneWarningBar>, Bubble, 6, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstaclesTest, ABarrierHitAgainAfterItsKnockBackKillsThePlayer) {
    AddObstacle()->AddComponent<SceneBarrier>();
    StartRunAs(Body);
    TestSupport::ShownEffects effects(GetEngine().Events());
    RunSeconds(1);
    ASSERT_EQ(Player()->CurrentWaterCount, 3);

    // Back on its way after the knock-back, the body runs into the same barrier again.
    while (Player()->State != PlayerState::Dead && GetEngine().GetTime().TotalTime < 4) {
        RunFrames(1);
    }
    EXPECT_EQ(Player()->State, PlayerState::Dead);
    // The second hit would take 3 from the remaining 3. It kills instead of being subtracted, so
    // the count stays where the first hit left it.
    EXPECT_EQ(Player()->CurrentWaterCount, 3);
    // Obstacles are never used up: each contact shows its hit.
    RunFrames(1);
    // One entry comes from the first contact and one from the fatal contact, so dying does not
    // keep the hit from being shown.
    EXPECT_EQ(effects.TypeIds(), (std::vector<int>{Hit, Hit}));
}

TEST_F(ObstaclesTest, AHitShowsOverTheObstacle) {
    AddObstacle()->AddComponent<SceneBarrier>();
    StartRunAs(Body);
    TestSupport::ShownEffects effects(GetEngine().Events());
    RunSeconds(1);
    ASSERT_EQ(effects.All().size(), 1u);
    // The obstacle stands at height 1, so the effect belongs one unit above its centre and not
    // where the player was.
    EXPECT_TRUE(TestSupport::Near(effects.All()[0].Position, {0, 2, 3}));
    EXPECT_EQ(effects.All()[0].OwnerId, 0);
}

TEST_F(ObstaclesTest, MagmaDrainsAStandingPlayerUntilItDies) {
    // The box reaches from z 1.5 to 4.5, deep enough that a player stopped just after the first
    // contact stays inside.
    GameObject* magma = AddTrigger({0, 0.5f, 3}, {3, 1, 3});
    magma->AddComponent<SceneMagma>();
    StartRunAs(Bubble);
    // Ends on the frame of the first loss, which starts the count of half seconds below. If no
    // contact comes within 2 s, the check for 5 fails.
    while (Player()->CurrentWaterCount == 6 && GetEngine().GetTime().TotalTime < 2) {
        RunFrames(1);
    }
    // With the root held, the later losses come from time spent in the magma and not from new
    // contacts.
    Root()->SetStop(true);
    EXPECT_EQ(Player()->CurrentWaterCount, 5);
    EXPECT_TRUE(Player()->FXHit2()->ActiveSelf());

    // One more every half second: 4, 3, 2, 1, and the next would reach zero.
    RunSeconds(1.9f);
    // Losses at 0.5, 1.0 and 1.5 s take the count from 5 to 2 within these 1.9 s. The next, at 2.0
    // s, leaves 1, and the one at 2.5 s kills, well inside the 3.1 s that have passed after the
    // second wait.
    EXPECT_EQ(Player()->CurrentWaterCount, 2);
    EXPECT_NE(Player()->State, PlayerState::Dead);
    RunSeconds(1.2f);
    EXPECT_EQ(Player()->State, PlayerState::Dead);
    // The fatal loss is not subtracted, so the count ends at 1 and not at 0.
    EXPECT_EQ(Player()->CurrentWaterCount, 1);
}

// A fence's door, set to the other state first, follows the form of the touching player and
// keeps it after the player has passed.
struct AirDoorCase {
    const char* name;
    Attach add;
    MyPlayerState form;
    bool doorShown;
};

class AirDoorTest : public ObstaclesTest, public ::testing::WithParamInterface<AirDoorCase> {};

TEST_P(AirDoorTest, IsHiddenForABubbleAndShownForTheBody) {
    const AirDoorCase& c = GetParam();
    GameObject* fence = AddObstacle();
    GameObject* door = AddPart(fence, "AirDoor");
    c.add(fence);
    door->SetActive(!c.doorShown);
    StartRunAs(c.form);

    // With the 0.2 s of StartRunAs this reads the door 0.8 s into the run, after the contact.
    RunSeconds(0.6f);
    EXPECT_EQ(door->ActiveSelf(), c.doorShown);
    // Past the fence, or knocked back from it.
    RunSeconds(0.6f);
    // The absolute distance covers both outcomes: a player beyond the fence and a body thrown back
    // by the iron fence. The box reaches only 0.5 from its centre, so at 1.5 the contact is over.
    EXPECT_GT(std::abs(Player()->transform()->Position().z - 3), 1.5f);
    EXPECT_EQ(door->ActiveSelf(), c.doorShown);
}

INSTANTIATE_TEST_SUITE_P(
    Items, AirDoorTest,
    ::testing::Values(AirDoorCase{"IronFenceBody", &Add<SceneIronFence>, Body, true},
                      AirDoorCase{"IronFenceBubble", &Add<SceneIronFence>, Bubble, false},
                      AirDoorCase{"MeshFenceBody", &Add<SceneMeshFence>, Body, true},
                      AirDoorCase{"MeshFenceBubble", &Add<SceneMeshFence>, Bubble, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
