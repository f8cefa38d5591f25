#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "app/LevelPlayer.h"
#include "app/PlayingFinger.h"
#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "flow/LevelReader.h"
#include "items/CameraFollower.h"
#include "items/SceneBoss.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/json/Json.h"
#include "platform/spline/SplineFollower.h"
#include "platform/touch/TouchInput.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerRootEntity.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

constexpr float StepSeconds = 1.0f / 60.0f;
constexpr float FingerY = 1000;
constexpr float ScreenMiddle = 360;

MyPlayerEntity* Player() {
    GameBase* mode = Game::GetInstance()->CurrentGame();
    return mode ? mode->Player() : nullptr;
}

enum class FingerAct { Down, Steer, Lift };

// At a distance along the track: put the finger down, drag it until the character is steered
// to a lane, or lift it.
struct TrackStep {
    float at;
    FingerAct act;
    float lane = 0;
};

// A player following a script along the track, who in the boss fight taps the attack button
// once every tapSeconds (never with 0). The finger goes down over the steering target and
// drags as far as the target should move.
class ScriptedFinger : public PlayingFinger {
public:
    ScriptedFinger(std::vector<TrackStep> steps, double tapSeconds)
        : m_steps(std::move(steps)), m_tapSeconds(tapSeconds) {}

    void Reset(Engine& engine) override {
        if (m_down) {
            engine.Touch().FingerUp(0, {m_x, FingerY});
        }
        m_down = false;
        m_next = 0;
        m_nextTap = 0;
    }

    void Frame(Engine& engine) override {
        MyPlayerEntity* player = Player();
        if (!player) {
            return;
        }
        if (UIExtension::HasUIForm(UIFormId::BattleForm)) {
            Tap(engine, *player);
            return;
        }
        PlayerRootEntity& root = *player->Root();
        const float distance = root.SplineController()->Position;
        while (m_next < m_steps.size() && m_steps[m_next].at <= distance) {
            FingerAct(engine.Touch(), root, m_steps[m_next++]);
        }
    }

    // When the blow that beat the boss was struck.
    std::optional<double> FinishingBlow;

private:
    void FingerAct(TouchInput& touch, const PlayerRootEntity& root, const TrackStep& step) {
        switch (step.act) {
            case FingerAct::Down:
                m_x = ScreenMiddle + PlayerRootEntity::PixelsPerUnit * root.positionOnTouch.x;
                touch.FingerDown(0, {m_x, FingerY});
                m_down = true;
                break;
            case FingerAct::Steer:
                m_x += PlayerRootEntity::PixelsPerUnit * (step.lane - root.positionOnTouch.x);
                touch.FingerMove(0, {m_x, FingerY});
                break;
            case FingerAct::Lift:
                touch.FingerUp(0, {m_x, FingerY});
                m_down = false;
                break;
        }
    }

    void Tap(Engine& engine, MyPlayerEntity& player) {
        const double now = engine.GetTime().TotalTime;
        if (m_tapSeconds <= 0 || now < m_nextTap) {
            return;
        }
        player.Attack();
        if (!FinishingBlow && player.GetBossProgress() == 0) {
            FinishingBlow = now;
        }
        m_nextTap = now + m_tapSeconds;
    }

    std::vector<TrackStep> m_steps;
    double m_tapSeconds;
    size_t m_next = 0;
    bool m_down = false;
    float m_x = ScreenMiddle;
    double m_nextTap = 0;
};

// The first level: through the middle row, left for a tube and the row beside it, back to
// the middle for the money, let go at the box that asks for it, and hold again for the last
// tube and the row on the right.
const std::vector<TrackStep> FirstLevelRoute = {
    {0, FingerAct::Down},  {20, FingerAct::Steer, -1.5f}, {46, FingerAct::Steer, 0},
    {71, FingerAct::Lift}, {92, FingerAct::Down},         {97, FingerAct::Steer, 1},
};

// The shipped game with a saved record at the chosen level, played frame by frame.
class LevelEndingsTest : public TestSupport::GameDataFixture {
protected:
    void Start(int level) {
        // A player who has answered the privacy guide, whose mask would take the touches.
        const Json record = {
            {"LevelIndex", level}, {"UILevelIndex", level}, {"IsNewPlayer", false}};
        WriteFile(DataDir() / "settings.json", DumpJson(Json{{"Setting.User", DumpJson(record)}}));
        m_session = std::make_unique<GameSession>(GameSession::Setup{
            std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", DataDir(), 1, StepSeconds});
        std::string error;
        ASSERT_TRUE(m_session->Start(error)) << error;
        m_player = std::make_unique<LevelPlayer>(*m_session, false);
        ASSERT_TRUE(m_player->WaitForLevel(error)) << error;
        ASSERT_EQ(GameEntry::User().GetLevelIndexForGame(0), level);
    }

    void TearDown() override {
        m_player.reset();
        m_session.reset();
        GameDataFixture::TearDown();
    }

    std::filesystem::path DataDir() const { return AssetsDir().parent_path() / "data"; }
    Engine& GetEngine() { return m_session->GetEngine(); }
    double Now() { return GetEngine().GetTime().TotalTime; }

    // One frame of the finger and the game.
    void Frame(PlayingFinger& finger) {
        finger.Frame(GetEngine());
        m_session->Frame(StepSeconds);
        ASSERT_FALSE(m_session->Error().has_value()) << *m_session->Error();
    }

    // Plays until the form opens or the seconds of game time pass; false when it does not open.
    bool PlayUntil(PlayingFinger& finger, UIFormId form, double seconds) {
        const double end = Now() + seconds;
        while (!UIExtension::HasUIForm(form) && Now() < end) {
            Frame(finger);
        }
        return UIExtension::HasUIForm(form);
    }

    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<LevelPlayer> m_player;
};

TEST_F(LevelEndingsTest, AWonLevelEndsWithTheBossFlyingAwayAndSuccessSevenAndAHalfSecondsOn) {
    Start(1);
    ScriptedFinger finger(FirstLevelRoute, 0.7);
    finger.Reset(GetEngine());
    ASSERT_TRUE(PlayUntil(finger, UIFormId::BattleForm, 60));
    EXPECT_EQ(Player()->CurrentWaterCount, 15);
    while (Player() && !finger.FinishingBlow && Now() < 300) {
        Frame(finger);
    }
    ASSERT_TRUE(finger.FinishingBlow);

    const double blow = *finger.FinishingBlow;
    GameObject* boss = FindChildByChild(GetEngine().FindActiveObject("END"), "Boss1");
    ASSERT_NE(boss, nullptr);
    const Vector3 stood = boss->transform()->Position();
    CameraFollower* camera = LevelReader::instance()->cameraFollower();
    const float rigStood = camera->transform()->Position().z;

    // Three seconds into its five-second flight along the track.
    while (Now() < blow + 3.4) {
        Frame(finger);
    }
    EXPECT_TRUE(boss->GetComponent<SceneBoss>()->IsFlying());
    EXPECT_GT(boss->transform()->Position().z, stood.z + 10) << "it flies away along +z";
    EXPECT_EQ(camera->Target.Get(), boss) << "the camera follows the boss";
    EXPECT_GT(camera->transform()->Position().z, rigStood + 5) << "and the rig goes with it";
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::SuccessForm));

    // 6.5 s until the run completes, then 1 s until success is asked for.
    ASSERT_TRUE(PlayUntil(finger, UIFormId::SuccessForm, 10));
    EXPECT_NEAR(Now() - blow, 7.5, 2 * StepSeconds);
}

TEST_F(LevelEndingsTest, ALevelLostToTheBossFailsAMomentAfterTheCharacterFalls) {
    Start(1);
    // Too slow: the boss strikes the character down first.
    ScriptedFinger finger(FirstLevelRoute, 5);
    finger.Reset(GetEngine());
    ASSERT_TRUE(PlayUntil(finger, UIFormId::BattleForm, 60));
    while (Player() && Player()->FSM()->CurrentStateKey() != MyPlayerFState::Dead && Now() < 300) {
        Frame(finger);
    }
    ASSERT_NE(Player(), nullptr) << "the fight did not end in the character's death";
    ASSERT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Dead);
    EXPECT_EQ(Player()->State, PlayerState::Dead);
    const double fell = Now();
    EXPECT_GT(Player()->GetBossProgress(), 0);
    EXPECT_EQ(Player()->GetPlayerProgress(), 0);

    ASSERT_TRUE(PlayUntil(finger, UIFormId::FailForm, 3));
    EXPECT_NEAR(Now() - fell, 1.65, 2 * StepSeconds);
    EXPECT_FALSE(FindChildByChild(GetEngine().FindActiveObject("END"), "Boss1")
                     ->GetComponent<SceneBoss>()
                     ->IsFlying());
}

TEST_F(LevelEndingsTest, ALevelLostOnTheTrackToABarrierInTheWayAgainAndAgain) {
    Start(2);
    // Down in the middle and never moved: the barrier in the middle lane throws it back.
    ScriptedFinger finger({{0, FingerAct::Down}}, 0);
    finger.Reset(GetEngine());
    int knockBacks = 0;
    bool repelled = false;
    while (Player() && Player()->State != PlayerState::Dead && Now() < 120) {
        Frame(finger);
        if (Player()) {
            knockBacks += Player()->Root()->IsRepel && !repelled;
            repelled = Player()->Root()->IsRepel;
        }
    }
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->State, PlayerState::Dead);
    EXPECT_GE(knockBacks, 2);
    EXPECT_LT(Player()->Root()->SplineController()->Position, 64) << "before the barrier";
    ASSERT_TRUE(PlayUntil(finger, UIFormId::FailForm, 3));
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::BattleForm));
}

TEST_F(LevelEndingsTest, ABodyLiftedBeforeTheSpringsFallsIntoTheGapAndTheLevelFails) {
    Start(6);
    // The middle lane, left of the magma from 95 m, and let go before the springs at 137.5 m
    // that would throw the solid body over the gap at 140 m.
    ScriptedFinger finger(
        {{0, FingerAct::Down}, {95, FingerAct::Steer, -0.5f}, {134, FingerAct::Lift}}, 0);
    finger.Reset(GetEngine());
    while (Player() && Player()->FSM()->CurrentStateKey() != MyPlayerFState::Dead && Now() < 60) {
        Frame(finger);
    }
    ASSERT_NE(Player(), nullptr);
    ASSERT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::Dead);
    const double fell = Now();
    EXPECT_NE(Player()->State, PlayerState::Dead) << "a boundary kills without the request";
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    const float distance = Player()->Root()->SplineController()->Position;
    EXPECT_GT(distance, 138);
    EXPECT_LT(distance, 146);
    EXPECT_LT(Player()->transform()->Position().y, 0) << "down in the gap";

    ASSERT_TRUE(PlayUntil(finger, UIFormId::FailForm, 3));
    EXPECT_NEAR(Now() - fell, 1.65, 2 * StepSeconds);
}

TEST_F(LevelEndingsTest, APlayerWhoNeverSteersLosesByTheThirdLevel) {
    Start(1);
    // Down in the middle at the start of every level, never moved nor lifted; in the boss
    // fight it taps as fast as the attack allows.
    ScriptedFinger finger({{0, FingerAct::Down}}, 0.6);
    std::vector<std::string> played;
    std::optional<LevelResult> level;
    while (played.size() < 3 && (!level || level->result == "won")) {
        level = m_player->PlayLevel(finger, 120);
        ASSERT_TRUE(level);
        played.push_back(std::to_string(level->level) + " " + level->result);
        std::string error;
        ASSERT_TRUE(m_player->WaitForLevel(error)) << error;
    }
    EXPECT_EQ(level->result, "lost") << ::testing::PrintToString(played);
}

// Watches the autoplay finger: whether the character was ever thrown back.
class WatchedAutoplay : public PlayingFinger {
public:
    void Reset(Engine& engine) override { m_finger.Reset(engine); }
    void Frame(Engine& engine) override {
        if (MyPlayerEntity* player = Player()) {
            KnockedBack = KnockedBack || player->Root()->IsRepel;
        }
        m_finger.Frame(engine);
    }

    bool KnockedBack = false;

private:
    AutoplayFinger m_finger;
};

class BarrierPairTest : public LevelEndingsTest, public ::testing::WithParamInterface<int> {};

// These levels have pairs of barriers with a way 1.2 m wide between them, for a character
// 1 m wide.
TEST_P(BarrierPairTest, TheAutoplayFingerThreadsEveryPairWithoutAKnockBack) {
    Start(GetParam());
    WatchedAutoplay finger;
    std::optional<LevelResult> level = m_player->PlayLevel(finger, 120);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->result, "won");
    EXPECT_FALSE(finger.KnockedBack);
}

INSTANTIATE_TEST_SUITE_P(Levels, BarrierPairTest, ::testing::Values(2, 3, 8, 9, 10, 12),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace Zandrel
