/*
 * Runs the real game session headless, puts trigger boxes on the track in front of the player and
 * checks what a contact asks, takes, pays, stops or kills. One kind of item writes down the
 * contract questions it gets; another answers with a chosen type and count and tallies the enter,
 * stay and exit calls. Tests set an item's fields before the run reaches it, because its answers
 * are read from them at the contact. Time moves only through the fixture's frame calls, so a delay
 * is checked by looking once shortly before it ends and once after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "flow/Constant.h"
#include "items/ItemContracts.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/touch/TouchInput.h"
#include "player/PlayerSession.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

// Answers every contract and writes down each question in the order it is asked.
class EveryContractItem : public Behaviour,
                          public ISetActive,
                          public ICheckPoint,
                          public IShouldFeedback,
                          public IAddItemByCount,
                          public IShowEffect,
                          public IStopMove {
public:
    bool IsDead() const override {
        Asked.push_back("IsDead");
        return Dead;
    }
    void IOnSetActive(Vector3 /*pos*/) override { Asked.push_back("IOnSetActive"); }
    CheckPointType IGetCheckPointTye() override {
        Asked.push_back("IGetCheckPointTye");
        return CheckPointType::None;
    }
    // Leaves no entry in Asked, so the expected order says nothing about when this question comes.
    bool IVibrate() override { return true; }
    ItemType IGetItemType() override {
        Asked.push_back("IGetItemType");
        return ItemType::Diamond;
    }
    int IGetItemCount() override {
        Asked.push_back("IGetItemCount");
        return 0;
    }
    void IOnShowEff() override { Asked.push_back("IOnShowEff"); }
    // The 0.2 s is what the stop test brackets with its looks at 0.1 s and 0.25 s.
    float IStopInterval() override {
        Asked.push_back("IStopInterval");
        return 0.2f;
    }

    bool Dead = false;
    // Mutable because IsDead is const and still has to record its question.
    mutable std::vector<std::string> Asked;
};

// Takes or gives Count energy as type Type; counts the contact moments it sees.
class CountItem : public Behaviour, public IAddItemByCount {
public:
    ItemType IGetItemType() override { return Type; }
    int IGetItemCount() override { return Count; }
    void OnTriggerEnter(Collider*) override { ++Enters; }
    void OnTriggerStay(Collider*) override { ++Stays; }
    void OnTriggerExit(Collider*) override { ++Exits; }

    // With these defaults a contact costs 3 energy, so the 6 a player starts with survives one
    // such item but not two.
    ItemType Type = ItemType::FireFence;
    int Count = 3;
    int Enters = 0;
    int Stays = 0;
    int Exits = 0;
};

class PlayerContactsTest : public TestSupport::PlayerSession {};

// The questions of the contact's begin: every later step asks type and count again and its
// end asks the type once more, so those are left out.
std::vector<std::string> BeginQuestions(std::vector<std::string> asked) {
    // The type question of the contact's end has to go first, or it would hide the pairs before
    // it. A list ending "IStopInterval", type, count, type loses the last type, then the pair, and
    // ends at "IStopInterval". If the contact has not ended, the list ends in a count and nothing
    // is popped here.
    if (!asked.empty() && asked.back() == "IGetItemType") {
        asked.pop_back();
    }
    // Stripping stops at the first entry that is not part of a type and count pair. A begin that
    // itself closed with such a pair would lose it too; in the full order the effect and stop
    // questions come after it and protect it.
    while (asked.size() >= 2 && asked[asked.size() - 2] == "IGetItemType" &&
           asked.back() == "IGetItemCount") {
        asked.resize(asked.size() - 2);
    }
    return asked;
}

TEST_F(PlayerContactsTest, AsksTheContractsInTheirFixedOrder) {
    auto* item = AddItem<EveryContractItem>({0, 1, 3});
    StartRun();
    RunSeconds(0.6f);

    // The running player's feedback reaction asks the type for each of its three tests.
    std::vector<std::string> expected = {
        "IsDead",       "IOnSetActive", "IGetCheckPointTye", "IGetItemType", "IGetItemType",
        "IGetItemType", "IGetItemType", "IGetItemCount",     "IOnShowEff",   "IStopInterval"};
    EXPECT_EQ(BeginQuestions(item->Asked), expected);
}

TEST_F(PlayerContactsTest, ADeadItemIsIgnoredEntirely) {
    auto* item = AddItem<EveryContractItem>({0, 1, 3});
    // Must be set before the run, since the answer is read at the contact. It ends the begin at
    // its first question.
    item->Dead = true;
    StartRun();
    RunSeconds(0.6f);

    EXPECT_EQ(BeginQuestions(item->Asked), std::vector<std::string>{"IsDead"});
}

TEST_F(PlayerContactsTest, AStopItemHoldsTheRootForItsInterval) {
    AddItem<EveryContractItem>({0, 1, 3});
    StartRun();
    // Steps frame by frame to catch the start of the stop. The time limit keeps a missed contact
    // from looping forever, and the ASSERT after the loop tells the two ways out apart.
    while (!Root()->stop && GetEngine().GetTime().TotalTime < 2) {
        RunFrames(1);
    }
    ASSERT_TRUE(Root()->stop);
    RunSeconds(0.1f);
    EXPECT_TRUE(Root()->stop);
    // Together with the 0.1 s above this makes 0.25 s, just past the item's 0.2 s interval.
    RunSeconds(0.15f);
    EXPECT_FALSE(Root()->stop);
}

TEST_F(PlayerContactsTest, OverlapsBeginStayAndEndOnce) {
    auto* item = AddItem<CountItem>({0, 1, 3});
    item->Type = ItemType::Bubble;
    item->Count = 1;
    StartRun();
    // At 8 units a second this is about 12 units, far enough to leave the box at z = 3 behind and
    // so see the exit.
    RunSeconds(1.5f);

    EXPECT_EQ(item->Enters, 1);
    EXPECT_GT(item->Stays, 1);
    EXPECT_EQ(item->Exits, 1);
    // One gain of 1 on top of the 6 the player starts with.
    EXPECT_EQ(Player()->CurrentWaterCount, 7);
}

TEST_F(PlayerContactsTest, LossesUntilZeroKillThePlayerAndFailTheLevelLater) {
    // Both items keep the default loss of 3: the first takes 6 to 3, the second would take 3 to 0.
    for (float z : {3.0f, 6.0f}) {
        AddItem<CountItem>({0, 1, z});
    }
    StartRun();
    // About 3.2 units of running: past the near face of the first box at z = 2.5, short of the
    // second one's at 5.5.
    RunSeconds(0.4f);
    ASSERT_EQ(Player()->CurrentWaterCount, 3);
    EXPECT_NE(Player()->State, PlayerState::Dead);

    while (Player()->State != PlayerState::Dead && GetEngine().GetTime().TotalTime < 3) {
        RunFrames(1);
    }
    ASSERT_EQ(Player()->State, PlayerState::Dead);
    // The count that would reach zero is left as it was.
    EXPECT_EQ(Player()->CurrentWaterCount, 3);
    // State changes with the contact; the state machine and the stop are looked at two frames
    // later.
    RunFrames(2);
    EXPECT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Dead);
    EXPECT_TRUE(Root()->stop);

    // The two looks place the form's opening between roughly 1.5 s and 1.8 s after the death.
    RunSeconds(1.5f);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::FailForm));
    RunSeconds(0.3f);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::FailForm));
}

TEST_F(PlayerContactsTest, ContactsBeforeTheRunAreIgnored) {
    // At z = 0.5 the box already touches the waiting player, so an overlap exists without any run.
    auto* item = AddItem<EveryContractItem>({0, 1, 0.5f});
    RunSeconds(0.5f);
    EXPECT_FALSE(item->Asked.empty());
    // Only the repeated type and count pairs were asked, and they strip down to nothing: no begin
    // question came, not even "IsDead".
    EXPECT_TRUE(BeginQuestions(item->Asked).empty());
}

struct FormLossCase {
    const char* name;
    ItemType type;
    // True if the loss of 2 reaches a player in bubble form, leaving 4 of 6.
    bool hurtsBubble;
};

class PlayerFormLossTest : public PlayerContactsTest,
                           public ::testing::WithParamInterface<FormLossCase> {};

// Iron fences and pricks only hurt the solid body; the rest hurt either form.
TEST_P(PlayerFormLossTest, ABubbleLosesEnergyOnlyToSomeItems) {
    auto* item = AddItem<CountItem>({0, 1, 3});
    item->Type = GetParam().type;
    item->Count = 2;
    StartRun();
    // StartRun lifts the finger, which leads to the bubble form. The form is checked here, before
    // the box is reached, so the loss is known to be judged against a bubble.
    RunSeconds(0.2f);
    ASSERT_EQ(Player()->MyPlayerState, MyPlayerState::Bubble);
    RunSeconds(0.6f);

    // Without a proven contact the harmless cases would pass just by missing the item.
    ASSERT_EQ(item->Enters, 1);
    EXPECT_EQ(Player()->CurrentWaterCount, GetParam().hurtsBubble ? 4 : 6);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Items, PlayerFormLossTest,
                         ::testing::Values(FormLossCase{"Barrier", ItemType::Barrier, true},
                                           FormLossCase{"FireFence", ItemType::FireFence, true},
                                           FormLossCase{"Musketeer", ItemType::Musketeer, true},
                                           FormLossCase{"IronFence", ItemType::IronFence, false},
                                           FormLossCase{"Pricks", ItemType::Pricks, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain volume: only its layer can make it matter.
class Volume : public Behaviour {};

struct BoundaryCase {
    const char* name;
    // A finger kept down gives the solid body, a lifted one the bubble; form is what the run must
    // show before the volume is reached.
    bool holdFinger;
    MyPlayerState form;
};

class PlayerBoundaryTest : public PlayerContactsTest,
                           public ::testing::WithParamInterface<BoundaryCase> {
protected:
    // Starts a run in the case's form towards a volume on the given layer. It returns when the
    // character's state machine is dead or, if nothing kills it, once the engine clock reaches 1.5
    // s, by when the volume has been passed.
    void RunInto(int layer) {
        ASSERT_GE(layer, 0) << "not a layer";
        AddItem<Volume>({0, 1, 3}, {4, 2, 1})->gameObject()->SetLayer(layer);
        TouchInput& touch = GetEngine().Touch();
        touch.FingerDown(1, {360, 900});
        if (!GetParam().holdFinger) {
            touch.FingerUp(1, {360, 900});
        }
        RunSeconds(0.2f);
        ASSERT_EQ(Player()->MyPlayerState, GetParam().form);
        // The volume is 2 m ahead of the character's front.
        while (Player()->FSM()->CurrentStateKey() != MyPlayerFState::Dead &&
               GetEngine().GetTime().TotalTime < 1.5f) {
            RunFrames(1);
        }
    }
};

// The character dies in either form, without its State saying so, and the level fails later.
TEST_P(PlayerBoundaryTest, ABoundaryVolumeKillsTheCharacter) {
    RunInto(Constant::Layer::BoundaryLayerId());

    ASSERT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Dead);
    // Unlike a death by energy loss, this one shows only in the state machine, so code that looks
    // at State alone does not see it.
    EXPECT_EQ(Player()->State, PlayerState::Idle);
    EXPECT_TRUE(Root()->stop);
    // The form opens between 1.55 s and 1.75 s after the death.
    RunSeconds(1.55f);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::FailForm));
    RunSeconds(0.2f);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::FailForm));
}

// The counterpart of the boundary test: size, place and run are the same and only the layer
// differs, so the layer must be what kills.
TEST_P(PlayerBoundaryTest, AVolumeOnAnotherLayerIsHarmless) {
    RunInto(Constant::Layer::DefaultLayerId());

    EXPECT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Move);
    EXPECT_FALSE(Root()->stop);
}

INSTANTIATE_TEST_SUITE_P(Forms, PlayerBoundaryTest,
                         ::testing::Values(BoundaryCase{"Body", true, MyPlayerState::Body},
                                           BoundaryCase{"Bubble", false, MyPlayerState::Bubble}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerContactsTest, MoneyPaysGoldAndLeavesTheEnergy) {
    auto* item = AddItem<CountItem>({0, 1, 3});
    item->Type = ItemType::Money;
    item->Count = 25;
    // Read before the run so that the check holds whatever amount the user data starts with.
    int gold = GameEntry::User().GetDiamond();
    StartRun();
    RunSeconds(0.8f);

    EXPECT_EQ(GameEntry::User().GetDiamond(), gold + 25);
    EXPECT_EQ(Player()->CurrentWaterCount, 6);
}

// The vibrations a contact asks the device plug-in for: 50 ms for every energy change, 40 ms for
// money, nothing for an item that does nothing to a bubble.
struct VibrationCase {
    const char* name;
    ItemType type;
    // Durations in the order the calls are expected; an empty list means that the plug-in must not
    // be called at all.
    std::vector<int64_t> milliseconds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const VibrationCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerVibrationTest : public PlayerContactsTest,
                            public ::testing::WithParamInterface<VibrationCase> {
protected:
    // TearDown drops the session before this member is destroyed, so the backend outlives the
    // session that uses it.
    ScriptedPlugins plugins;
};

TEST_P(PlayerVibrationTest, AContactVibratesThePhoneAsItsItemAsks) {
    plugins.AddClass("com.kavetto.sdk.KvSDK");
    // Set after the fixture's set-up, so calls made during the set-up are not in the compared
    // list.
    GetEngine().Plugins().SetBackend(&plugins);
    auto* item = AddItem<CountItem>({0, 1, 3});
    // Count stays 3, so the barrier leaves 3 of the 6 energy and the player lives.
    item->Type = GetParam().type;
    StartRun();
    RunSeconds(0.8f);
    ASSERT_EQ(item->Enters, 1);

    std::vector<PluginCall> expected;
    for (int64_t milliseconds : GetParam().milliseconds) {
        expected.push_back({"com.kavetto.sdk.KvSDK", "Vibrator", {milliseconds, int32_t{-1}}});
    }
    // Compares the whole list, so an extra call fails the test as much as a missing one.
    EXPECT_EQ(plugins.Calls(), expected);
}

INSTANTIATE_TEST_SUITE_P(Items, PlayerVibrationTest,
                         ::testing::Values(VibrationCase{"Bubble", ItemType::Bubble, {50}},
                                           VibrationCase{"Tube", ItemType::Tube, {50}},
                                           VibrationCase{"Barrier", ItemType::Barrier, {50}},
                                           VibrationCase{"Money", ItemType::Money, {40}},
                                           VibrationCase{"IronFence", ItemType::IronFence, {}},
                                           VibrationCase{"Diamond", ItemType::Diamond, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
