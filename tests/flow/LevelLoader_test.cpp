/*
 * Takes one scene through LevelLoader on a real engine and checks that it loads once, runs its
 * callback once and refuses repeated requests, with a log line that tells a running load from a
 * finished one.
 */
#include "flow/LevelLoader.h"

#include <gtest/gtest.h>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "flow/GameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/framework/SceneManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

constexpr const char* Level2 = "Assets/GameMain/Scenes/Level2.scene";

class LevelLoaderTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CopyShippedAssets();
        CreateHub();
    }
    void TearDown() override {
        // Runs before the base fixture is torn down, while m_engine, a member, is still alive.
        GameComponents::Destroy();
        GameDataFixture::TearDown();
    }

    Engine m_engine;
};

TEST_F(LevelLoaderTest, LoadsOnceAndCallsBackWhenTheSceneIsIn) {
    LevelLoader* loader = LevelLoader::Instance();
    ASSERT_EQ(LevelLoader::Instance(), loader);
    int completed = 0;
    EXPECT_TRUE(loader->LoadLevelOnly(Level2, [&] { ++completed; }));
    EXPECT_EQ(loader->curLevelNameOnLoad, Level2);

    // Opened after the first request, so it holds what the refused ones log. No frame has run yet,
    // which keeps the load in progress for the next call.
    TestSupport::LogCapture log;
    EXPECT_FALSE(loader->PreloadLevel(Level2, nullptr));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "场景正在加载-></color>Assets/GameMain/Scenes/Level2.scene"));

    m_engine.RunFrames(4, 0.02f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(GameEntry::Scene().SceneIsLoaded(Level2));
    EXPECT_FALSE(loader->LoadLevelOnly(Level2, nullptr));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "场景已经加载-></color>Assets/GameMain/Scenes/Level2.scene"));
}

}  // namespace
}  // namespace Zandrel
