/*
 * Checks what bubbles, tubes and money give the player, that they give it a single time and which
 * effects they show, and finally what the battle and end lines answer as check points. Most tests
 * put items on the track, start the run and read energy, gold or effects afterwards. Gold is kept
 * in the user data behind GameEntry, so it is compared with the amount read before the run.
 * StandInside holds the player in an item, which would expose one that pays out again during a
 * long contact.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "items/SceneBattleLine.h"
#include "items/SceneBubble.h"
#include "items/SceneEndLine.h"
#include "items/SceneMoney.h"
#include "items/SceneTube.h"
#include "items/ShowEffect.h"
#include "items/ShownEffects.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/spline/SplineFollower.h"
#include "player/PlayerSession.h"

namespace Zandrel {
namespace {

class PickUpsTest : public TestSupport::PlayerSession {
protected:
    // Runs until the player overlaps the item at z, then holds the root there for a second.
    void StandInside(float z) {
        StartRun();
        while (Player()->transform()->Position().z < z && GetEngine().GetTime().TotalTime < 3) {
            RunFrames(1);
        }
        Root()->SetStop(true);
        RunSeconds(1);
    }
};

// The shipped configuration: a bubble gives 1 energy, a tube 3, money 10 gold.
struct PickUpCase {
    const char* name;
    Behaviour* (*add)(PickUpsTest&);
    int energy;
    int gold;
    // Whether the object is still active once collected: true for the tube, false for the bubble
    // and the money.
    bool staysActive;
    std::vector<int> effects;
};

void PrintTo(const PickUpCase& c, std::ostream* os) {
    *os << c.name;
}

class PickUpOnceTest : public PickUpsTest, public ::testing::WithParamInterface<PickUpCase> {
public:
    template <typename T>
    static Behaviour* Add(PickUpsTest& test) {
        // The downcast holds because the test passes its own PickUpOnceTest fixture to c.add.
        return static_cast<PickUpOnceTest&>(test).AddItem<T>({0, 1, 3});
    }
};

TEST_P(PickUpOnceTest, GivesItsCountOnceEvenToAPlayerStandingInIt) {
    const PickUpCase& c = GetParam();
    Behaviour* item = c.add(*this);
    int gold = GameEntry::User().GetDiamond();
    TestSupport::ShownEffects effects(GetEngine().Events());
    StandInside(3);

    // Being dead and being inactive are separate: a collected tube is dead but stays active on the
    // track.
    EXPECT_TRUE(dynamic_cast<ISetActive*>(item)->IsDead());
    EXPECT_EQ(item->gameObject()->ActiveSelf(), c.staysActive);
    EXPECT_EQ(Player()->CurrentWaterCount, 6 + c.energy);
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold + c.gold);

    // Back before it and through it again: a collected item is ignored.
    Root()->SetPositon(0);
    Root()->SetStop(false);
    RunSeconds(1);
    EXPECT_GT(Player()->transform()->Position().z, 4);
    // The position above shows that the player has passed the item again. A tube that paid twice
    // would give 12 here instead of 9.
    EXPECT_EQ(Player()->CurrentWaterCount, 6 + c.energy);
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold + c.gold);
    EXPECT_EQ(effects.TypeIds(), c.effects);
}

INSTANTIATE_TEST_SUITE_P(
    Items, PickUpOnceTest,
    ::testing::Values(
        PickUpCase{"Bubble",
                   &PickUpOnceTest::Add<SceneBubble>,
                   1,
                   0,
                   false,
                   {EffectId::BubbleBurst, EffectId::PickUpGlow}},
        PickUpCase{"Tube", &PickUpOnceTest::Add<SceneTube>, 3, 0, true, {EffectId::PickUpGlow}},
        PickUpCase{
            "Money", &PickUpOnceTest::Add<SceneMoney>, 0, 10, false, {EffectId::MoneySparkle}}),
    [](const auto& info) { return std::string(info.param.name); });

// The burst where the bubble was, the glow stuck to the player; the sparkle over the money.
TEST_F(PickUpsTest, PickUpEffectsShowAtTheItemOrOnThePlayer) {
    AddItem<SceneBubble>({0, 1, 3});
    AddItem<SceneMoney>({0, 1, 6});
    TestSupport::ShownEffects effects(GetEngine().Events());
    StartRun();
    RunSeconds(1.5f);

    // The order is part of the check: the bubble at z 3 comes before the money at z 6, and its
    // burst before its glow.
    ASSERT_EQ(effects.TypeIds(), (std::vector<int>{EffectId::BubbleBurst, EffectId::PickUpGlow,
                                                   EffectId::MoneySparkle}));
    EXPECT_TRUE(TestSupport::Near(effects.All()[0].Position, {0, 1, 3}));
    EXPECT_EQ(effects.All()[0].OwnerId, 0);
    EXPECT_EQ(effects.All()[1].OwnerId, Player()->Id());
    EXPECT_TRUE(TestSupport::Near(effects.All()[2].Position, {0, 2, 6}));
}

TEST_F(PickUpsTest, ATubesContentsShrinkAwayButTheTubeStays) {
    auto* tube = AddItem<SceneTube>({0, 1, 3});
    // The child is attached after AddItem has returned, and the tube still has to find and shrink
    // it.
    GameObject* water = GetEngine().CreateGameObject("Water", tube->transform());
    StandInside(3);

    EXPECT_TRUE(tube->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(water->transform()->LocalScale().x, 0);
}

TEST_F(PickUpsTest, ABubbleWithBlendShapesWobblesEverySecond) {
    // No run is started and the bubble stands far down the track, so only the passing of time can
    // move its shapes.
    auto* bubble = AddItem<SceneBubble>({0, 1, 30});
    auto* mesh = bubble->gameObject()->AddComponent<SkinnedMeshRenderer>();
    mesh->BlendShapeCount = SceneBubble::WobbleShapeCount;
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0);

    // Halfway into the first fades, each shape is halfway to its own draw from 0..100.
    RunSeconds(0.35f);
    // This is 1.25 s in, a quarter second after the first wobble begins. A shape that drew 80
    // would stand at 40 now, hence the upper bound of 50.
    float first = mesh->GetBlendShapeWeight(0);
    bool allSame = true;
    for (int shape = 0; shape < SceneBubble::WobbleShapeCount; ++shape) {
        float weight = mesh->GetBlendShapeWeight(shape);
        EXPECT_GT(weight, 0) << shape;
        EXPECT_LE(weight, 50) << shape;
        allSame = allSame && weight == first;
    }
    // Equal weights would mean that the shapes shared one draw.
    EXPECT_FALSE(allSame);
}

// Both lines are created without an engine or a game object, so their answers cannot depend on the
// player's form, unlike those of the mechanisms.
TEST(LineItemsTest, TheLinesAnswerTheirCheckPoints) {
    SceneBattleLine battle;
    SceneEndLine end;
    EXPECT_EQ(battle.IGetCheckPointTye(), CheckPointType::BattlePoint);
    EXPECT_EQ(end.IGetCheckPointTye(), CheckPointType::EndPoint);
}

}  // namespace
}  // namespace Zandrel
