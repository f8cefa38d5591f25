/*
 * Drives a headless game session through loading, starting, failing and winning a level, checking
 * the forms, entities, scenes and saved record after each step. The tests begin with the first
 * level already loaded by the fixture, act through the Game singleton or the touch input, and
 * advance time with RunFrames. Forms and the player react within the call itself, whereas a scene
 * change and the write to disk need further frames, so the order of calls and frames matters.
 * Captured log lines show how often, and in what order, the scene steps happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSession.h"
#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "flow/LevelReader.h"
#include "flow/NormalGame.h"
#include "flow/SceneManagerComponent.h"
#include "items/CameraFollower.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/SceneManager.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"
#include "platform/json/Json.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerSession.h"
#include "support/LogCapture.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

// Plays the shipped game headless from a fresh record, through the real procedures and loop.
class LevelCycleTest : public TestSupport::PlayerSession {
protected:
    // Looks the mode up on each call, because completing a level puts a new object in its place.
    // Null when the current game is absent or of another type.
    NormalGame* Mode() const {
        return dynamic_cast<NormalGame*>(Game::GetInstance()->CurrentGame());
    }

    // The level a restarted process would play, read from the file on disk.
    int StoredLevel() const {
        // A second store on the same file sees only what has reached the disk, not what the
        // running session still holds in memory.
        SettingStore store(m_session->SettingsFile());
        store.Load();
        std::optional<Json> record = ParseJson(store.GetString("Setting.User", ""));
        int level = -1;
        // The record is JSON text inside a JSON string, hence the second parse. An unreadable
        // record or a missing LevelIndex gives -1, which matches no level the tests expect.
        return record && ReadInt(*record, "LevelIndex", level) ? level : -1;
    }

    // Counts log lines containing the text; a line that holds it twice still counts once.
    static int Count(const TestSupport::LogCapture& log, const std::string& part) {
        const auto& lines = log.Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.message.find(part) != std::string::npos;
        }));
    }
};

TEST_F(LevelCycleTest, TheFirstLevelLoadsWithItsFormsAndPlayer) {
    NormalGame* mode = Mode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->State, GameState::Loaded);
    EXPECT_EQ(mode->currentLevelIndex, 1);
    EXPECT_EQ(mode->currentLevelName, "Level1");
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::GameForm));
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::HomeForm));
    ASSERT_NE(mode->Player(), nullptr);
    EXPECT_NE(GameEntry::Entity().GetEntity(mode->PlayerEntityId), nullptr);
    EXPECT_NE(m_session->GetEngine().FindActiveObject("PlayerRoot"), nullptr);
}

TEST_F(LevelCycleTest, TheLevelsThemeSetsTheCameraColourAndFog) {
    // Level 1 stands in the meadow theme: camera #8FD3F4, fog #C8EAF7 at 0.012.
    const RenderSettings& render = m_session->GetEngine().RenderSettings();
    EXPECT_TRUE(render.Fog);
    EXPECT_EQ(render.Mode, FogMode::Exponential);
    EXPECT_EQ(render.FogColor.ToHex(), "#C8EAF7");
    EXPECT_FLOAT_EQ(render.FogDensity, 0.012f);
    ASSERT_NE(LevelReader::instance(), nullptr);
    // The target colour is checked before any more frames run, the background only after the
    // easing.
    EXPECT_EQ(LevelReader::instance()->cameraFollower()->targetColor.ToHex(), "#8FD3F4");
    // The background eases there within a couple of seconds.
    RunFrames(120);
    EXPECT_EQ(render.BackgroundColor.ToHex(), "#8FD3F4");
}

TEST_F(LevelCycleTest, ATouchOnTheTrackStartsTheLevelButNotOneOverAForm) {
    TouchInput& touch = m_session->GetEngine().Touch();
    // The last argument marks the touch as landing on a form. That finger is lifted before the
    // same id 0 goes down again on the track.
    touch.FingerDown(0, {360, 900}, true);
    RunFrames(1);
    EXPECT_EQ(Mode()->State, GameState::Loaded);
    touch.FingerUp(0, {360, 900}, true);
    touch.FingerDown(0, {360, 900});
    RunFrames(1);
    EXPECT_EQ(Mode()->State, GameState::Running);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::HomeForm));
}

TEST_F(LevelCycleTest, EveryTouchStartsTheRunButTheMusicPlaysOnce) {
    Game* game = Game::GetInstance();
    game->StartGame();
    RunFrames(1);
    game->StartGame();

    EXPECT_TRUE(game->GameStart);
    EXPECT_EQ(Mode()->State, GameState::Running);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::HomeForm));
    const auto& playing = GameEntry::Sound().Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].GroupName, "Music");
    // Still the first serial id, so the second StartGame neither added a sound nor restarted the
    // music under a new id.
    EXPECT_EQ(playing[0].SerialId, 1);
}

TEST_F(LevelCycleTest, AFailedLevelIsReplayedWithTheSameLevel) {
    NormalGame* first = Mode();
    Game::GetInstance()->FailGame(nullptr);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::GameForm));
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::FailForm));
    EXPECT_EQ(first->Player(), nullptr);

    TestSupport::LogCapture log;
    float faded = 0;
    // A tween of length 5 cannot finish in the single frame run below, so finding it inactive
    // afterwards shows that CompleteGame stopped it.
    TweenPtr fade = Tweens::Value(0, 1, 5, [&](float value) { faded = value; });
    RunFrames(1);
    Game::GetInstance()->CompleteGame(std::make_shared<GameResultArgs>(false));
    EXPECT_FALSE(fade->IsActive());
    EXPECT_LT(faded, 1);  // killed, not completed
    // Checked before another frame runs: the entities must be gone when CompleteGame returns.
    EXPECT_EQ(GameEntry::Entity().Count(), 0u);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::FailForm));
    RunFrames(6);

    NormalGame* replay = Mode();
    EXPECT_NE(replay, first);
    EXPECT_EQ(replay->currentLevelIndex, 1);
    // The capture began after the first load, so this one line belongs to the replay.
    EXPECT_EQ(Count(log, "Level scene 'Level1' bound."), 1);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::HomeForm));
    EXPECT_EQ(GameEntry::User().GetLevelIndexForGame(0), 1);
    EXPECT_EQ(StoredLevel(), 1);
}

// How many frames the load and the unload take, and the log lines expected in that order.
struct RaceCase {
    const char* name;
    int loadFrames;
    int unloadFrames;
    std::vector<std::string> lines;
};

class LevelCycleRaceTest : public LevelCycleTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(LevelCycleRaceTest, AWonLevelSwitchesToTheNextSceneExactlyOnce) {
    const RaceCase& race = GetParam();
    // Set before CompleteGame starts the switch, so that these counts decide which operation ends
    // first.
    GameEntry::Scene().LoadFrames = race.loadFrames;
    GameEntry::Scene().UnloadFrames = race.unloadFrames;
    NormalGame* first = Mode();

    Game::GetInstance()->SuccessGame(nullptr);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::SuccessForm));
    EXPECT_EQ(first->Player(), nullptr);
    TestSupport::LogCapture log;
    Game::GetInstance()->CompleteGame(std::make_shared<GameResultArgs>(true));
    EXPECT_EQ(StoredLevel(), 1);  // handed to the store; on disk once the frame ends
    RunFrames(10);

    std::vector<std::string> raceLines;
    for (const auto& line : log.Lines()) {
        // The prefixes are case-sensitive and keep the "Level scene" lines out of the comparison.
        if (line.message.starts_with("Load") || line.message.starts_with("UnLoad ")) {
            raceLines.push_back(line.message);
        }
    }
    // Compares the whole list, so a repeated or extra load line fails as surely as a wrong order.
    EXPECT_EQ(raceLines, race.lines);
    EXPECT_EQ(Count(log, "Level scene 'Level2' bound."), 1);
    EXPECT_EQ(Mode()->currentLevelIndex, 2);
    EXPECT_EQ(Mode()->currentLevelName, "Level2");
    EXPECT_FALSE(GameEntry::Scene().SceneIsLoaded("Assets/GameMain/Scenes/Level1.scene"));
    EXPECT_EQ(StoredLevel(), 2);
}

// With load 3 and unload 1, the unload reports first with both flags False, then the load reports
// the second flag True. With 1 and 3 the load comes first, and the unload then reports the first
// flag True. In both orders the "Read" line comes last, from the operation that finished second.
INSTANTIATE_TEST_SUITE_P(
    Orders, LevelCycleRaceTest,
    ::testing::Values(
        RaceCase{"UnloadFirst", 3, 1, {"UnLoad False  False", "Load False  True", "Load  Read"}},
        RaceCase{"LoadFirst", 1, 3, {"Load False  False", "UnLoad True  False", "UnLoad  Read"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
