#include <gtest/gtest.h>

#include <string>

#include "data/GameDataFixture.h"
#include "support/RunZandrel.h"

namespace Zandrel {
namespace {

using TestSupport::RunResult;
using TestSupport::RunZandrel;

class HeadlessRunnerTest : public TestSupport::GameDataFixture {
protected:
    std::string DataDir() const { return (AssetsDir().parent_path() / "data").string(); }
    std::string SettingsFile() const { return DataDir() + "/settings.json"; }
};

TEST_F(HeadlessRunnerTest, RunsTheLoopLoadsEverythingAndSaves) {
    RunResult run = RunZandrel("--headless --frames 120 --seed 7 --data-dir " + DataDir());

    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"11 data tables", "Level scene 'Level1' bound.",
                             "Player root shown at the track start"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_NE(run.output.find("Ran 120 frames, 2.00 s of game time"), std::string::npos)
        << run.output;
    EXPECT_NE(ReadFile(SettingsFile()).find("Setting.User"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, HelpAndBadArguments) {
    RunResult help = RunZandrel("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Usage: zandrel"), std::string::npos);

    RunResult unknown = RunZandrel("--warp 9");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("unknown option '--warp'"), std::string::npos);
    EXPECT_NE(unknown.output.find("Usage: zandrel"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, ABrokenTableStopsStartUpNamingFileAndLine) {
    CopyShippedAssets();
    std::string level = ReadFile(GameMainFile("DataTables/Level.txt"));
    WriteFile(GameMainFile("DataTables/Level.txt"), level + "\tseven\t\tLevel7\n");

    RunResult run = RunZandrel("--headless --frames 5 --assets " + AssetsDir().string() +
                               " --data-dir " + DataDir());

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot start"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Level.txt:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("'seven' is not an integer"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunnerTest, AMissingLevelSceneStopsTheGameNamingIt) {
    CopyShippedAssets();
    std::filesystem::remove(GameMainFile("Scenes/Level1.scene"));

    RunResult run = RunZandrel("--headless --frames 30 --assets " + AssetsDir().string() +
                               " --data-dir " + DataDir());

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Can not load level scene 'Assets/GameMain/Scenes/Level1.scene'"),
              std::string::npos)
        << run.output;
}

TEST_F(HeadlessRunnerTest, ATrackTooLongToBuildStopsTheGameNamingTheSceneAndWhy) {
    CopyShippedAssets();
    std::string scene = ReadFile(GameMainFile("Scenes/Level1.scene"));
    const size_t point = scene.find("[0, 0, 2]", scene.find("\"points\""));
    ASSERT_NE(point, std::string::npos);
    WriteFile(GameMainFile("Scenes/Level1.scene"), scene.replace(point, 9, "[0, 0, 1e7]"));

    RunResult run = RunZandrel("--headless --frames 30 --assets " + AssetsDir().string() +
                               " --data-dir " + DataDir());

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("The level scene 'Assets/GameMain/Scenes/Level1.scene' has a track "
                              "the game cannot build: the curve is 20000122 units long"),
              std::string::npos)
        << run.output;
}

TEST_F(HeadlessRunnerTest, ACorruptSaveIsKeptAsideAndTheGameStartsFresh) {
    WriteFile(SettingsFile(), "{\"Setting.User\": tru");

    RunResult run = RunZandrel("--headless --frames 2 --data-dir " + DataDir());

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("moved it to"), std::string::npos) << run.output;
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        if (entry.path().filename().string().starts_with("settings.json.corrupt-")) {
            EXPECT_EQ(ReadFile(entry.path()), "{\"Setting.User\": tru");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_NE(ReadFile(SettingsFile()).find("\"LevelIndex\\\":1"), std::string::npos);
}

}  // namespace
}  // namespace Zandrel
