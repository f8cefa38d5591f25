/*
 * Shows effects through the entity manager and follows them from appearing to hiding. An
 * EffectEntityData carries the place, the keep time and the owner into ShowEffect, and the tests
 * then look the entity up by the data's id, where null means that it is gone. Time passes only
 * through RunSeconds. The last suite leaves entities aside and checks FXListComp, which opens a
 * group of child objects and starts a sound depending on what touches it first.
 */
#include "items/Effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "core/GameEntry.h"
#include "data/DataLoader.h"
#include "data/EntityExtension.h"
#include "data/GameDataFixture.h"
#include "items/EffectEntityData.h"
#include "items/FXListComp.h"
#include "items/ShowEffect.h"
#include "platform/engine/Collider.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Layers.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/SoundManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::Near;

constexpr float FrameSeconds = 1.0f / 60.0f;

// The shipped tables and entity assets, an engine and its entity manager.
class EffectTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CopyShippedAssets();
        // Runs after the copy and before the tables are loaded, so that a changed file is the one
        // that gets read.
        ChangeAssets();
        CreateHub();
        std::string error;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on tables that
        // were not loaded.
        ASSERT_TRUE(DataLoader::LoadGameData(error)) << error;
    }

    // Does nothing here; a fixture that needs other assets overrides it.
    virtual void ChangeAssets() {}

    // Returns the data because its id is how a test finds the effect again. An ownerId of 0 means
    // no owner.
    std::shared_ptr<EffectEntityData> Show(Vector3 position, float keepTime = 3, int ownerId = 0) {
        auto data = std::make_shared<EffectEntityData>(EffectId::BarrierHit);
        data->SetPosition(position);
        data->SetKeepTime(keepTime);
        data->OwnerId = ownerId;
        EntityExtension::ShowEffect(GameEntry::Entity(), data);
        return data;
    }

    // Gives null both for an id that is not shown and for an entity that is not an Effect. Tests
    // look an effect up again after running frames, since it may have hidden itself meanwhile.
    Effect* Shown(int id) const { return dynamic_cast<Effect*>(GameEntry::Entity().GetEntity(id)); }

    void RunSeconds(float seconds) {
        // The 0.5 rounds to the nearest whole frame, because the cast alone could lose one to
        // float error: 2.9 seconds are 174 frames and 3.05 are 183.
        m_engine.RunFrames(static_cast<int>(seconds / FrameSeconds + 0.5f), FrameSeconds);
    }

    Engine m_engine;
};

TEST_F(EffectTest, ANewEffectKeepsThreeSeconds) {
    EXPECT_FLOAT_EQ(EffectEntityData(EffectId::GrowUp).KeepTime(), 3);
}

// How long an effect stays by its keep time.
struct KeepCase {
    const char* name;
    // Seconds until the effect hides itself; with 0 or less it stays.
    float keepTime;
    float seconds;
    bool shown;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectKeepTest : public EffectTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(EffectKeepTest, HidesItselfOnceItsKeepTimeHasPassed) {
    const KeepCase& c = GetParam();
    auto data = Show({1, 2, 3}, c.keepTime);
    ASSERT_NE(Shown(data->Id()), nullptr);
    EXPECT_TRUE(Near(Shown(data->Id())->transform()->Position(), {1, 2, 3}));
    RunSeconds(c.seconds);
    EXPECT_EQ(Shown(data->Id()) != nullptr, c.shown);
}

// The times keep a few frames away from the limit, which is 180 frames for three seconds: 174 is
// still before it and 183 is past it. This way the result does not depend on rounding in the
// summed frame times.
INSTANTIATE_TEST_SUITE_P(KeepTimes, EffectKeepTest,
                         ::testing::Values(KeepCase{"ThreeSecondsNotYetPassed", 3, 2.9f, true},
                                           KeepCase{"ThreeSecondsPassed", 3, 3.05f, false},
                                           KeepCase{"HalfASecondPassed", 0.5f, 0.55f, false},
                                           KeepCase{"ZeroStaysForGood", 0, 10, true},
                                           KeepCase{"BelowZeroStaysForGood", -1, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTest, AnOwnedEffectHangsAtItsOwnersOriginAndMovesWithIt) {
    // A keep time of 0 keeps the owner shown for the whole test, so only HideEntity can remove it.
    auto owner = Show({5, 0, 5}, 0);
    auto data = std::make_shared<EffectEntityData>(EffectId::PickUpGlow);
    // Differs from LocalPosition so that the test can tell which of the two counts. The effect
    // ends up at (5, 0.5, 5), the owner's place plus the local offset, and this height of 1 is not
    // used.
    data->SetPosition({0, 1, 0});
    data->OwnerId = owner->Id();
    data->LocalPosition = {0, 0.5f, 0};
    data->LocalEuler = {0, 90, 0};
    EntityExtension::ShowEffect(GameEntry::Entity(), data);
    Effect* effect = Shown(data->Id());
    ASSERT_NE(effect, nullptr);

    EXPECT_EQ(effect->transform()->Parent(), Shown(owner->Id())->transform());
    EXPECT_TRUE(Near(effect->transform()->Position(), {5, 0.5f, 5}));
    EXPECT_TRUE(TestSupport::SameRotation(effect->transform()->LocalRotation(),
                                          Quaternion::Euler(0, 90, 0)));
    Shown(owner->Id())->transform()->SetPosition({10, 0, 0});
    // Shorter than the effect's own three seconds, so it must still be there afterwards.
    RunSeconds(1);
    effect = Shown(data->Id());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(Near(effect->transform()->Position(), {10, 0.5f, 0}));

    // It goes with its owner.
    GameEntry::Entity().HideEntity(owner->Id());
    EXPECT_EQ(Shown(data->Id()), nullptr);
}

TEST_F(EffectTest, AnEffectWhoseOwnerIsGoneStaysWhereItWasShown) {
    TestSupport::LogCapture log;
    // Serial ids run downwards from a negative start, so -9999 looks like an entity's id but
    // belongs to none shown here.
    auto data = Show({0, 1, 0}, 3, -9999);
    // Not even tried: the manager would complain of a failed attachment.
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    Effect* effect = Shown(data->Id());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(Near(effect->transform()->Position(), {0, 1, 0}));
    EXPECT_EQ(effect->transform()->Parent()->gameObject()->Name(), "Entity Instances");
    // Without its owner the effect still obeys its keep time of three seconds.
    RunSeconds(3.05f);
    EXPECT_EQ(Shown(data->Id()), nullptr);
}

TEST_F(EffectTest, OtherDataGivesAnEffectThatNeverHidesItself) {
    // This is not an EffectEntityData, so the effect has no keep time to go by and Data() returns
    // null.
    auto data = std::make_shared<DefaultEntityData>(EffectId::BarrierHit);
    EntityExtension::ShowEntity<Effect>(GameEntry::Entity(), "Default", 80, data);
    Effect* effect = Shown(data->Id());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Data(), nullptr);
    // Longer than the three seconds a new effect's data would give it.
    RunSeconds(4);
    EXPECT_NE(Shown(data->Id()), nullptr);
}

TEST_F(EffectTest, TheHelpersShowByIdAtAPlaceOrOnAnOwner) {
    auto owner = Show({3, 0, 3}, 0);
    ShowEffectAt(EffectId::MoneySparkle, {1, 1, 1});
    ShowEffectOn(EffectId::GrowUp, *Shown(owner->Id()));
    EXPECT_EQ(GameEntry::Entity().Count(), 3u);
    // The newest serial ids, in show order.
    Effect* at = Shown(owner->Id() - 1);
    Effect* on = Shown(owner->Id() - 2);
    ASSERT_NE(at, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(at->Data()->TypeId(), EffectId::MoneySparkle);
    EXPECT_TRUE(Near(at->transform()->Position(), {1, 1, 1}));
    EXPECT_FLOAT_EQ(at->Data()->KeepTime(), 3);
    EXPECT_EQ(on->Data()->TypeId(), EffectId::GrowUp);
    EXPECT_EQ(on->transform()->Parent(), Shown(owner->Id())->transform());
    // Shown on an owner without a local offset, the effect sits exactly at the owner's origin.
    EXPECT_TRUE(Near(on->transform()->Position(), {3, 0, 3}));
}

// A group of effect objects decided by what touches it first.
struct GroupCase {
    const char* name;
    bool playerFirst;
    bool shown;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class FXListCompTest : public EffectTest, public ::testing::WithParamInterface<GroupCase> {
protected:
    // One-shot sounds are not listed as playing; as a loop, sound 1017 is listed while it plays.
    void ChangeAssets() override {
        std::filesystem::path table = GameMainFile("DataTables/Sound.txt");
        std::string text = ReadFile(table);
        const std::string once = "EffectGroup\t0\tFalse";
        // This leaves only ChangeAssets, but GoogleTest still skips the test body after a fatal
        // failure during SetUp. Without the check, replace would throw when the text is not found.
        ASSERT_NE(text.find(once), std::string::npos);
        WriteFile(table, text.replace(text.find(once), once.size(), "EffectGroup\t0\tTrue"));
    }

    // The layer's name also serves as the object's name. The collider is returned because that is
    // what OnTriggerEnter takes.
    Collider* Toucher(const char* layer) {
        GameObject* object = m_engine.CreateGameObject(layer);
        object->SetLayer(Layers::NameToLayer(layer));
        return object->AddComponent<Collider>();
    }
};

TEST_P(FXListCompTest, ShowsItsGroupOnlyWhenThePlayerTouchesItFirst) {
    const GroupCase& c = GetParam();
    GameObject* group = m_engine.CreateGameObject("FXList");
    GameObject* sparks = m_engine.CreateGameObject("Sparks", group->transform());
    GameObject* smoke = m_engine.CreateGameObject("Smoke", group->transform());
    auto* list = group->AddComponent<FXListComp>();
    // The first frame starts the list, and after it the children must be hidden.
    m_engine.Tick(FrameSeconds);
    EXPECT_FALSE(sparks->ActiveSelf());
    EXPECT_FALSE(smoke->ActiveSelf());

    Collider* player = Toucher("Player");
    Collider* other = Toucher("Default");
    if (!c.playerFirst) {
        // Called directly, without physics. This first touch uses up the group's one chance, so
        // the player's touch afterwards must show nothing.
        list->OnTriggerEnter(other);
    }
    list->OnTriggerEnter(player);
    // When the player came first, a later touch by something else must not close the group again.
    list->OnTriggerEnter(other);

    // Set in both cases: it records that the first touch has happened, not that the group was
    // shown.
    EXPECT_TRUE(list->hasOpen);
    EXPECT_EQ(sparks->ActiveSelf(), c.shown);
    EXPECT_EQ(smoke->ActiveSelf(), c.shown);
    EXPECT_EQ(GameEntry::Sound().IsPlaying(AssetUtility::GetSoundAsset("EffectGroup")), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Groups, FXListCompTest,
                         ::testing::Values(GroupCase{"PlayerFirst", true, true},
                                           GroupCase{"SomethingElseFirst", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
