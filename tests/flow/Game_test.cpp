#include "flow/Game.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameEntry.h"
#include "data/DRLevel.h"
#include "data/GameDataFixture.h"
#include "data/UserComponent.h"
#include "data/UserEvents.h"
#include "flow/GameComponents.h"
#include "flow/SceneManagerComponent.h"
#include "platform/engine/Engine.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/FontManager.h"
#include "platform/framework/SceneManager.h"
#include "platform/framework/UIFormEvents.h"
#include "platform/text/FontAsset.h"
#include "platform/touch/TouchInput.h"

namespace Zandrel {
namespace {

// The driver over a small Level table and a fresh record, without any scene.
class GameTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CreateHub();
        auto& levels = GameEntry::DataTable().CreateDataTable<DRLevel>("Level");
        for (const char* row : {"\t1\t\tLevel1", "\t2\t\tLevel1", "\t3\t\tLevel2", "\t4\t\tLevel2",
                                "\t5\t\tLevel3", "\t6\t\tLevel3", "\t7\t\tLevel3"}) {
            auto level = std::make_unique<DRLevel>();
            std::string error;
            ASSERT_TRUE(level->ParseDataRow(row, error)) << error;
            levels.AddDataRow(std::move(level));
        }
        GameEntry::User().Init();
        m_game = Game::GetInstance();
    }

    void TearDown() override {
        GameComponents::Destroy();
        GameDataFixture::TearDown();
    }

    void StoreLevel(int level) { GameEntry::User().Data().LevelIndex = level; }

    Engine m_engine;
    Game* m_game = nullptr;
};

TEST_F(GameTest, GameArgsFollowTheLevelOverride) {
    StoreLevel(7);
    struct Case {
        int levelIndex, current;
        bool readConfig;
    };
    for (Case c : {Case{-1, 7, true}, Case{0, 7, false}, Case{3, 3, false}}) {
        m_game->levelIndex = c.levelIndex;
        std::shared_ptr<GameArgs> args = m_game->GetGameArgs();
        EXPECT_EQ(args->currentLevel, c.current) << c.levelIndex;
        EXPECT_EQ(args->nextLevel, -1);
        EXPECT_EQ(args->ReadConfigLevel, c.readConfig) << c.levelIndex;
    }
}

TEST_F(GameTest, PreloadReplaysWhenTheNextLevelUsesTheSameScene) {
    SceneManagerComponent& scenes = GameEntry::SceneManager();
    StoreLevel(4);  // already advanced past level 3, which names the same scene
    m_game->PreloadScene(3);
    EXPECT_EQ(scenes.m_LoadModule, LoadModule::ReplayLoad);

    StoreLevel(5);  // Level3's scene after Level2's
    m_game->PreloadScene(4);
    EXPECT_EQ(scenes.m_LoadModule, LoadModule::SucccessLoad);
    EXPECT_TRUE(GameEntry::Scene().SceneIsLoading("Assets/GameMain/Scenes/Level3.scene"));
}

TEST_F(GameTest, StartWithoutAPlayerDoesNothing) {
    m_game->LoadGame();
    m_game->StartGame();
    EXPECT_FALSE(m_game->GameStart);
}

TEST_F(GameTest, OneEndingCompletesOnce) {
    StoreLevel(1);
    m_game->LoadGame();
    // A double tap on the result form's leave button, or a form and a timer both finishing.
    m_game->CompleteGame(std::make_shared<GameResultArgs>(true));
    m_game->CompleteGame(std::make_shared<GameResultArgs>(true));
    EXPECT_EQ(GameEntry::User().GetLevelIndexForGame(0), 2);

    m_game->LoadGame();  // the next level's mode ends in its turn
    m_game->CompleteGame(std::make_shared<GameResultArgs>(true));
    EXPECT_EQ(GameEntry::User().GetLevelIndexForGame(0), 3);
}

TEST_F(GameTest, AModeReplacedWithoutShutdownStopsListening) {
    m_game->LoadGame();
    m_game->LoadGame();  // the first mode is dropped without being shut down
    m_game->ShutdownGame();
    EventBus& events = GameEntry::Event();
    struct Case {
        const char* event;
        int id;
    };
    for (Case c : {Case{"hide entity complete", HideEntityCompleteEventArgs::EventId()},
                   Case{"show entity success", ShowEntitySuccessEventArgs::EventId()},
                   Case{"show entity failure", ShowEntityFailureEventArgs::EventId()},
                   Case{"user data changed", UserDataChangedEvent::EventId()},
                   Case{"form closed", CloseUIFormCompleteEventArgs::EventId()}}) {
        EXPECT_FALSE(events.Check(c.id)) << c.event;
    }
    // Nobody may be left to hear these (the sanitizer build sees a freed mode called).
    m_engine.Touch().FingerDown(0, {360, 900});
    events.Fire<UserDataChangedEvent>(nullptr);
    m_engine.RunFrames(2, 0.02f);
}

TEST_F(GameTest, ShuttingTheModeDownEmptiesTheFontsGlyphCache) {
    std::filesystem::create_directories(GameMainFile("Fonts"));
    std::filesystem::copy(std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/Fonts",
                          GameMainFile("Fonts"));
    std::string error;
    ASSERT_TRUE(GameEntry::Font().LoadFont("LiberationSans SDF", error)) << error;
    FontAsset& font = *GameEntry::Font().GetFont("LiberationSans SDF");
    font.GlyphOf(24, U'G');
    m_game->ShutdownGame();
    EXPECT_EQ(font.CachedGlyphCount(), 1u) << "no mode yet: nothing is done";

    m_game->LoadGame();
    m_game->ShutdownGame();
    EXPECT_EQ(font.CachedGlyphCount(), 0u);
}

TEST_F(GameTest, DelaysWaitScaledTimeAndRepeat) {
    struct Case {
        int repeatCount;
        std::vector<int> expectedFrames;  // frames of 0.1 s in which the callback ran
    };
    for (const Case& c : {Case{1, {5}}, Case{3, {5, 10, 15}}, Case{0, {5, 10, 15, 20}}}) {
        std::vector<int> frames;
        int frame = 0;
        RoutineHandle handle = m_game->DelayToDo(
            0.5f, [&] { frames.push_back(frame); }, c.repeatCount);
        for (frame = 1; frame <= 20; ++frame) {
            m_engine.Tick(0.1f);
        }
        m_game->StopCor(handle);
        EXPECT_EQ(frames, c.expectedFrames) << c.repeatCount;
    }
}

TEST_F(GameTest, FadeReportsEveryFrameThenTheTargetAgain) {
    std::vector<float> values;
    bool done = false;
    m_engine.Tick(0.25f);  // the fade starts inside a running game, whose frames last 0.25 s
    m_game->FadeValue(
        0, 1, 1, [&](float v) { values.push_back(v); }, [&] { done = true; });
    m_engine.RunFrames(3, 0.25f);
    EXPECT_FALSE(done);
    m_engine.RunFrames(3, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_TRUE(done);
}

TEST_F(GameTest, StopAllCorCancelsWhatIsPending) {
    int calls = 0;
    m_game->DelayToDo(0.5f, [&] { ++calls; });
    m_game->DelayFrameToDo(2, [&] { ++calls; });
    m_engine.Tick(0.1f);
    m_game->StopAllCor();
    m_engine.RunFrames(10, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(GameTest, FrameDelaysCountFrames) {
    std::vector<int> frames;
    int frame = 0;
    m_game->DelayFrameToDo(
        2, [&] { frames.push_back(frame); }, 3);
    for (frame = 1; frame <= 8; ++frame) {
        m_engine.Tick(0.01f);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 4, 6}));
}

}  // namespace
}  // namespace Zandrel
