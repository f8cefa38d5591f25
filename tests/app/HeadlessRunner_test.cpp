/*
 * Runs the game as a separate process and checks its exit code, its output and the files it
 * leaves. The tests keep their saved games in a data folder of their own, and those about damaged
 * assets change a copy of the shipped ones and name it with --assets. A run that ends well and
 * saves exits with 0, one that cannot start, go on or save exits with 1, and a wrong option gives
 * 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameDataFixture.h"
#include "support/RunZandrel.h"
#include "support/TextFiles.h"

namespace Zandrel {
namespace {

using TestSupport::Occurrences;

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
    // 120 frames count as 2.00 s, so a frame is 1/60 s of game time, however long it really takes.
    EXPECT_NE(run.output.find("Ran 120 frames, 2.00 s of game time"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Saved game in " + SettingsFile()), std::string::npos) << run.output;
    // The message alone does not prove the save, so the file is read as well.
    EXPECT_NE(ReadFile(SettingsFile()).find("Setting.User"), std::string::npos);
}

// Root may write anywhere, so only folders no one can write in are used.
TEST_F(HeadlessRunnerTest, AFolderThatCannotKeepTheGameIsToldAtStartAndFailsTheRun) {
    // No path can lead through a regular file, whoever runs the test, so this one name serves two
    // of the cases.
    const std::string blocker = DataDir() + "-blocker";
    WriteFile(blocker, "a regular file where a folder should be");
    const std::pair<const char*, std::string> cases[] = {
        {"folder that takes no files", "/proc"},
        {"file in place of the folder", blocker},
        {"folder under a file", blocker + "/zandrel"},
    };
    for (const auto& [name, dataDir] : cases) {
        RunResult run = RunZandrel("--headless --frames 30 --data-dir " + dataDir);

        const std::string file = dataDir + "/settings.json";
        EXPECT_EQ(run.exitCode, 1) << name << "\n" << run.output;
        // Told once at the start; the failure at the end has its own wording, checked below.
        EXPECT_EQ(Occurrences(run.output, "Progress cannot be saved to " + file), 1u)
            << name << "\n"
            << run.output;
        // Compares places in the output. A missing warning gives npos, the largest value, and so
        // fails here too.
        EXPECT_LT(run.output.find("Progress cannot be saved"), run.output.find("bound"))
            << name << ": told before the level starts\n"
            << run.output;
        EXPECT_NE(run.output.find("Ran 30 frames"), std::string::npos) << name << ": played on";
        EXPECT_NE(run.output.find("zandrel: the game could not be saved to " + file),
                  std::string::npos)
            << name << "\n"
            << run.output;
        // The first letter is left out so that both "Saved" and "saved" would be found.
        EXPECT_EQ(Occurrences(run.output, "aved game in"), 0u) << name << "\n" << run.output;
    }
}

// A new record opens the level under the privacy guide, which lies over the shop button.
TEST_F(HeadlessRunnerTest, AScreenshotCanTapTheFormsButtonsFirst) {
    const std::string picture = DataDir() + "/shop.png";
    // The order of the taps matters: Agree takes the privacy guide away, and only then does a tap
    // reach shopBtn.
    RunResult run =
        RunZandrel("--headless --screenshot " + picture +
                       " --at 2 --tap Agree --tap shopBtn --print-forms --data-dir " + DataDir(),
                   false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot written to " + picture), std::string::npos);
    EXPECT_NE(run.output.find(R"({"form":"ShopForm")"), std::string::npos) << run.output;
    // The shop hides the forms below it, so its preview of the character shows.
    EXPECT_NE(run.output.find(R"({"form":"HomeForm","texts":[],"buttons":[]})"), std::string::npos)
        << run.output;

    // Another data folder means a new record, so the guide is back. Without the tap on Agree the
    // shop button stays covered until --at, and the run fails instead of taking the picture.
    RunResult covered = RunZandrel("--headless --screenshot " + picture +
                                   " --at 2 --tap shopBtn --data-dir " + DataDir() + "-new");
    EXPECT_EQ(covered.exitCode, 1) << covered.output;
    EXPECT_NE(covered.output.find("--tap shopBtn: no open form showed an element of that name "
                                  "that a tap would reach before --at"),
              std::string::npos)
        << covered.output;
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
    // The shipped rows stay as they are and one row is added with a word where an integer belongs,
    // so the error has to come from that row.
    WriteFile(GameMainFile("DataTables/Level.txt"), level + "\tseven\t\tLevel7\n");

    RunResult run = RunZandrel("--headless --frames 5 --assets " + AssetsDir().string() +
                               " --data-dir " + DataDir());

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot start"), std::string::npos) << run.output;
    // Just the name and its colon are looked for, so the test does not depend on how many rows the
    // shipped table has.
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

TEST_F(HeadlessRunnerTest, ALevelSceneThatCannotBePlayedStopsTheGameNamingIt) {
    CopyShippedAssets();
    // The scene reads, but without its end section there is nothing to play to.
    WriteFile(GameMainFile("Scenes/Level1.scene"),
              R"({"format": "zandrel-scene", "version": 1, "name": "Level1", "objects": []})");

    // Both ways of running the game have to turn the scene's error into exit code 1. The text
    // after "zandrel: cannot " is left open here, because the two need not word it alike.
    for (const char* command : {"--headless --frames 30", "play --headless"}) {
        RunResult run = RunZandrel(std::string(command) + " --assets " + AssetsDir().string() +
                                   " --data-dir " + DataDir());

        EXPECT_EQ(run.exitCode, 1) << command << "\n" << run.output;
        EXPECT_NE(run.output.find("zandrel: cannot "), std::string::npos) << command;
        EXPECT_NE(run.output.find("Level scene 'Level1' cannot be played"), std::string::npos)
            << command << "\n"
            << run.output;
        EXPECT_EQ(run.output.find("Level scene 'Level1' bound."), std::string::npos) << command;
    }
}

TEST_F(HeadlessRunnerTest, ATrackTooLongToBuildStopsTheGameNamingTheSceneAndWhy) {
    CopyShippedAssets();
    std::string scene = ReadFile(GameMainFile("Scenes/Level1.scene"));
    // The inner search finds "points" and the outer one starts there, so an equal triple earlier
    // in the file is not hit. If either text is missing the result is npos, which the assertion
    // stops before replace would throw.
    const size_t point = scene.find("[0, 0, 2]", scene.find("\"points\""));
    ASSERT_NE(point, std::string::npos);
    // The 9 characters of "[0, 0, 2]" give way to a point 10,000,000 units away. The length in the
    // message, 20000122, fits a curve that runs out to that point and back.
    WriteFile(GameMainFile("Scenes/Level1.scene"), scene.replace(point, 9, "[0, 0, 1e7]"));

    RunResult run = RunZandrel("--headless --frames 30 --assets " + AssetsDir().string() +
                               " --data-dir " + DataDir());

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Level scene 'Level1' cannot be played: it has a track the game "
                              "cannot build: the curve is 20000122 units long"),
              std::string::npos)
        << run.output;
}

TEST_F(HeadlessRunnerTest, ACorruptSaveIsKeptAsideAndTheGameStartsFresh) {
    // The text breaks off inside a word, so it cannot be parsed as JSON.
    WriteFile(SettingsFile(), "{\"Setting.User\": tru");

    RunResult run = RunZandrel("--headless --frames 2 --data-dir " + DataDir());

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("moved it to"), std::string::npos) << run.output;
    // The end of the kept file's name is not known here, so the folder is searched by prefix.
    // There must be exactly one such file, with the bad text unchanged.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        if (entry.path().filename().string().starts_with("settings.json.corrupt-")) {
            EXPECT_EQ(ReadFile(entry.path()), "{\"Setting.User\": tru");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
    // The record is JSON text inside a JSON string, so its quotes are escaped in the file; hence
    // the backslash before the closing quote of LevelIndex. Level 1 shows that the new record has
    // replaced the bad one.
    EXPECT_NE(ReadFile(SettingsFile()).find("\"LevelIndex\\\":1"), std::string::npos);
}

}  // namespace
}  // namespace Zandrel
