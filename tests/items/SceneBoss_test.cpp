/*
 * Drives a boss fight through the event bus and the frame loop and watches the results from
 * outside. Fire sends a PlayerAttackEvent, SceneBoss reacts with attacks, a hit effect or its
 * flight, and the animator's events are written to m_Heard with their times. The helpers Attacks,
 * Times and Numbers read that record back, while ShownEffects collects the effects. Delays are
 * checked from both sides: the state shortly before the moment, then shortly after it.
 */
#include "items/SceneBoss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "flow/LevelReader.h"
#include "items/CameraFollower.h"
#include "items/ItemSession.h"
#include "items/ShowEffect.h"
#include "items/ShownEffects.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorDescription.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ragdoll.h"
#include "platform/engine/Rigidbody.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/Random.h"
#include "player/PlayerEvents.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

constexpr Vector3 BossAt{0, 2, 30};

// An event of the boss's animator and when it came.
struct Heard {
    std::string function;
    double time;
};

// The first level with its own boss replaced by a small one: the shipped boss animations and
// a head on a kinematic rigid body. The player stands at its strongest stage.
class SceneBossTest : public TestSupport::ItemSession {
protected:
    // The description and the head go on before SceneBoss. The fixture adds no Animator itself and
    // fetches it without a frame in between, so SceneBoss has to build it from the description
    // while it is being added.
    void SetUp() override {
        ItemSession::SetUp();
        GetEngine().Destroy(GetEngine().FindActiveObject("Boss1"));
        GameObject* boss = GetEngine().CreateGameObject("Boss1");
        boss->transform()->SetPosition(BossAt);
        boss->AddComponent<AnimatorDescription>()->AssetName = "Boss";
        m_Head = AddPart(boss, "Head", {0, 2, 0})->AddComponent<Rigidbody>();
        m_Boss = boss->AddComponent<SceneBoss>();
        m_Animator = boss->GetComponent<Animator>();
        ASSERT_NE(m_Animator, nullptr);
        m_Animator->AddEventListener([this](const std::string& function) {
            m_Heard.push_back({function, GetEngine().GetTime().TotalTime});
        });
        Player()->CurrentLeveIndex = 5;
    }

    // In these tests isFirst begins the battle and isDead begins the throw; with both false only
    // the hit effect follows.
    void Fire(bool isFirst, bool isDead) {
        GameEntry::Event().Fire<PlayerAttackEvent>(Player(), ObjectRef<PlayerEntity>(Player()),
                                                   isFirst, isDead);
        // Delivered in the next frame.
        RunFrames(1);
    }

    // The attack numbers in the order they started, and when.
    std::vector<int> Attacks() const { return Numbers("_StartEvent"); }
    // Only the suffix is compared, so the events of all three clips merge into one list in order
    // of arrival. Entry i of the starts and entry i of the ends therefore belong to the same
    // attack.
    std::vector<double> Times(const std::string& suffix) const {
        std::vector<double> times;
        for (const Heard& heard : m_Heard) {
            if (heard.function.ends_with(suffix)) {
                times.push_back(heard.time);
            }
        }
        return times;
    }
    std::vector<int> Numbers(const std::string& suffix) const {
        std::vector<int> numbers;
        for (const Heard& heard : m_Heard) {
            if (heard.function.ends_with(suffix)) {
                // The prefix has 14 characters, so in "Ani_BoosAttack2_StartEvent" index 14 holds
                // '2', and taking away '0' gives 2. This reads a single digit only.
                numbers.push_back(heard.function[std::string("Ani_BoosAttack").size()] - '0');
            }
        }
        return numbers;
    }

    static float Rest() { return GameEntry::Config().GetFloat(ConfigKeys::BossAttackDelay); }
    static int Hit() { return GameEntry::Config().GetInt(ConfigKeys::BossAttackNum); }

    SceneBoss* m_Boss = nullptr;
    Animator* m_Animator = nullptr;
    Rigidbody* m_Head = nullptr;
    std::vector<Heard> m_Heard;
};

TEST_F(SceneBossTest, EveryAttackClipGetsItsStartHalfAndEndEvents) {
    for (const char* name : {"Ani_BoosAttack1", "Ani_BoosAttack2", "Ani_BoosAttack3"}) {
        const AnimationState* clip = m_Animator->Description().FindState(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_EQ(clip->Events.size(), 3u) << name;
        const std::string clipName = name;
        EXPECT_EQ(clip->Events[0].Function, clipName + "_StartEvent");
        EXPECT_EQ(clip->Events[0].Time, 0);
        EXPECT_EQ(clip->Events[1].Function, clipName + "_HalfEvent");
        EXPECT_FLOAT_EQ(clip->Events[1].Time, 0.3f);
        EXPECT_EQ(clip->Events[2].Function, clipName + "_EndEvent");
        EXPECT_EQ(clip->Events[2].Time, 1);
    }
    EXPECT_TRUE(m_Animator->Description().FindState("Ani_BoosIdle1")->Events.empty());
    EXPECT_EQ(m_Animator->CurrentStateName(), "Ani_BoosIdle1");
}

// The battle begins under different draws of the shared generator.
class SceneBossCycleTest : public SceneBossTest, public ::testing::WithParamInterface<int> {};

TEST_P(SceneBossCycleTest, AttacksOneToThreeInTurnWithARestBeforeEachAndOneHitEach) {
    // The shared generator is seeded before the battle begins, because the first attack depends on
    // its draw. The seeds run from 1 to 8; the end of the range, 9, is left out.
    Random::Shared().Seed(static_cast<uint64_t>(GetParam()));
    Fire(true, false);
    const double begun = GetEngine().GetTime().TotalTime;
    // Four rounds of a rest plus 1.5 s for the attack itself, which has to be enough for the four
    // starts required below.
    RunSeconds(4 * (Rest() + 1.5f));

    const std::vector<int> attacks = Attacks();
    ASSERT_GE(attacks.size(), 4u);
    EXPECT_NE(attacks[0], 3) << "the first attack is 1 or 2";
    for (size_t i = 1; i < attacks.size(); ++i) {
        // The turn wraps round: after 1 comes 1 % 3 + 1 = 2, after 2 comes 3, and after 3 comes 3
        // % 3 + 1 = 1.
        EXPECT_EQ(attacks[i], attacks[i - 1] % 3 + 1) << "attack " << i;
    }
    const std::vector<double> starts = Times("_StartEvent");
    const std::vector<double> ends = Times("_EndEvent");
    // Events are heard only when a frame runs, so a moment can be off by up to one frame; the
    // small extra absorbs rounding.
    const double frame = FrameSeconds + 1e-4;
    EXPECT_NEAR(starts[0] - begun, Rest(), frame);
    for (size_t i = 1; i < starts.size(); ++i) {
        // The rest counts from the end of the previous attack, not from its start, so the length
        // of the clip does not matter here.
        EXPECT_NEAR(starts[i] - ends[i - 1], Rest(), frame) << "rest before attack " << i;
    }
    // Blows are counted by their half events rather than by the starts, since the run may stop in
    // an attack that has not struck yet. With 100 health and 10 a blow, four blows would leave a
    // progress of 0.6.
    const int hits = static_cast<int>(Times("_HalfEvent").size());
    const int hp = Player()->GetCurHp();
    EXPECT_FLOAT_EQ(Player()->GetPlayerProgress(),
                    static_cast<float>(hp - hits * Hit()) / static_cast<float>(hp));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SceneBossCycleTest, ::testing::Range(1, 9),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST_F(SceneBossTest, ADeadPlayerTakesNoBlowAndMeetsNoNewAttack) {
    Fire(true, false);
    // Single frames stop the run right after the first start event, so the player dies after the
    // attack began but before its blow.
    while (Attacks().empty()) {
        RunFrames(1);
    }
    Player()->State = PlayerState::Dead;
    RunSeconds(3 * (Rest() + 1.5f));

    EXPECT_EQ(Attacks().size(), 1u);
    EXPECT_EQ(Times("_HalfEvent").size(), 1u) << "the blow came, but did nothing";
    EXPECT_EQ(Player()->GetPlayerProgress(), 1);
    EXPECT_EQ(m_Animator->CurrentStateName(), "Ani_BoosIdle1");
}

TEST_F(SceneBossTest, EachPlayerAttackShowsAHitOnTheBossHalfASecondLater) {
    TestSupport::ShownEffects effects(GameEntry::Event());
    Fire(false, false);
    RunSeconds(SceneBoss::HitEffectDelay - 2 * FrameSeconds);
    EXPECT_TRUE(effects.All().empty());
    // Three frames lead from two before the delay to one after it; the last is needed because an
    // effect is reported a frame after it is shown.
    RunSeconds(3 * FrameSeconds);
    ASSERT_EQ(effects.TypeIds(), std::vector<int>{EffectId::BossHit});
    EXPECT_LT(Vector3::Distance(effects.All()[0].Position, BossAt + Vector3{0, 1.5f, -0.8f}),
              1e-4f);
    EXPECT_FALSE(m_Boss->IsFlying());
}

TEST_F(SceneBossTest, TheKillingAttackThrowsTheBossAwayAsARagdoll) {
    Transform* slice = LevelReader::instance()->Slice();
    ASSERT_NE(slice, nullptr);
    MeshRenderer* mark = slice->gameObject()->GetComponent<MeshRenderer>();
    const Color before = mark->Material.GetColor();
    TestSupport::ShownEffects effects(GameEntry::Event());

    Fire(false, true);
    RunSeconds(SceneBoss::FlyDelay - 2 * FrameSeconds);
    EXPECT_FALSE(m_Boss->IsFlying());
    // These two frames complete FlyDelay, counted from the frame that delivered the event.
    RunSeconds(2 * FrameSeconds);
    ASSERT_TRUE(m_Boss->IsFlying());
    EXPECT_FALSE(m_Animator->Enabled());
    EXPECT_FALSE(m_Head->isKinematic);
    CameraFollower* camera = Player()->CameraFollower.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Target.Get(), m_Boss->gameObject());
    EXPECT_EQ(camera->targetHRotateEuler.y, -180) << "the rig turns to watch the flight";

    RunSeconds(SceneBoss::FlySeconds + 0.6f);
    EXPECT_LT(Vector3::Distance(m_Boss->transform()->Position(), BossAt + Vector3{0, 0, 40}),
              1e-3f);
    // Dust wherever the body is near the ground, and the hit where the boss is a moment into
    // its flight.
    int dust = 0;
    int hits = 0;
    for (const auto& shown : effects.All()) {
        if (shown.TypeId == EffectId::BossDust) {
            ++dust;
            EXPECT_NEAR(shown.Position.y, BossAt.y + 0.5f, 0.1f);
        } else if (shown.TypeId == EffectId::BossHit) {
            ++hits;
            // On a boss standing still the hit would show at z 29.2, which is 0.8 in front of z
            // 30. A larger z proves that the place is taken when the effect is shown, not when the
            // attack came.
            EXPECT_GT(shown.Position.z, BossAt.z - 0.8f);
        }
    }
    EXPECT_GT(dust, 0);
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(slice->LocalScale().z, 35);
    const Color stopped = mark->Material.GetColor();
    // Part of the way from light grey towards red: 5.5 s of the 15 s change.
    EXPECT_GT(stopped.r, before.r);
    EXPECT_LT(stopped.g, before.g - 0.2f);
    // Together with the check above this keeps green between its start and its end value, so the
    // change was cut off midway and did not run out.
    EXPECT_GT(stopped.g, 0.1f);

    // 1.5 s after the flight the body stops turning, and 0.5 s later it lies still.
    RunSeconds(0.85f);
    // The times add up from the end of the flight: 0.6 + 0.85 = 1.45 s is just before the 1.5 s
    // mark, 1.65 s just after it, and 2.15 s is past the 2 s at which the body becomes kinematic
    // again.
    EXPECT_EQ(m_Head->constraints & Rigidbody::FreezeRotation, 0u);
    RunSeconds(0.2f);
    // FreezeRotation is a mask, so comparing with the whole of it demands that every rotation bit
    // is set, not just one.
    EXPECT_EQ(m_Head->constraints & Rigidbody::FreezeRotation, Rigidbody::FreezeRotation);
    EXPECT_FALSE(m_Head->isKinematic);
    RunSeconds(0.5f);
    EXPECT_TRUE(m_Head->isKinematic);
    EXPECT_EQ(mark->Material.GetColor(), stopped) << "the colour stopped with the stretch";
}

TEST_F(SceneBossTest, TheDeveloperKeyQThrowsTheBossAwayAtOnce) {
    GetEngine().GetKeyboard().Press(KeyCode::Q);
    // One frame is enough: the key skips FlyDelay, which the killing attack has to wait out.
    RunFrames(1);
    EXPECT_TRUE(m_Boss->IsFlying());
    EXPECT_FALSE(m_Head->isKinematic);
}

TEST_F(SceneBossTest, ADestroyedBossLeavesTheFightAndClearsItsEvents) {
    TestSupport::LogCapture log;
    // Only the component is destroyed. Its object and the Animator stay, which is why the clips
    // can still be looked at below.
    GetEngine().Destroy(m_Boss);
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "清除所有事件"));
    EXPECT_FALSE(GameEntry::Event().Check(PlayerAttackEvent::EventId()));
    for (const AnimationState& clip : m_Animator->Clips()) {
        EXPECT_TRUE(clip.Events.empty()) << clip.Name;
    }
    // With the subscription gone, the event that normally begins the battle must start nothing,
    // even after a full rest has passed.
    Fire(true, false);
    RunSeconds(Rest() + 1);
    EXPECT_TRUE(Attacks().empty());
}

}  // namespace
}  // namespace Zandrel
