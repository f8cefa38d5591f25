#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/GameDataFixture.h"
#include "platform/json/Json.h"
#include "support/RunZandrel.h"

namespace Zandrel {
namespace {

// The JSON lines of a `zandrel play` run with its own saved game.
std::vector<Json> Play(const std::string& dataDir, const std::string& args) {
    // The log shares the output; only the JSON lines are kept.
    TestSupport::RunResult run =
        TestSupport::RunZandrel("play --headless --json --data-dir " + dataDir + " " + args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<Json> lines;
    std::istringstream stream(run.output);
    for (std::string line; std::getline(stream, line);) {
        if (auto json = ParseJson(line); json && json->is_object()) {
            lines.push_back(*json);
        }
    }
    return lines;
}

class LevelPlayerTest : public TestSupport::GameDataFixture {
protected:
    std::string DataDir(const char* name) const {
        return (AssetsDir().parent_path() / name).string();
    }
};

TEST_F(LevelPlayerTest, TheAutoplayFingerPlaysTheTutorialAndCollects) {
    std::vector<Json> levels = Play(DataDir("a"), "--levels 2 --level-timeout 60 --seed 5");
    ASSERT_EQ(levels.size(), 2u);
    for (const Json& level : levels) {
        for (const char* member : {"level", "result", "energy", "gold", "seconds"}) {
            EXPECT_TRUE(level.contains(member)) << member;
        }
        EXPECT_EQ(level["level"], 1);
    }
    // The boss fight is not built yet: the tutorial ends at the battle line, is given up when
    // its time runs out, and is played again, keeping what it collected.
    EXPECT_EQ(levels[0]["result"], "stopped");
    EXPECT_GE(levels[0]["energy"].get<int>(), 10);
    int firstGold = levels[0]["gold"].get<int>();
    EXPECT_GT(firstGold, 0);
    EXPECT_EQ(levels[1]["gold"].get<int>(), 2 * firstGold);
}

TEST_F(LevelPlayerTest, TheSameSeedPlaysTheSameGame) {
    std::vector<Json> first = Play(DataDir("a"), "--levels 1 --level-timeout 40 --seed 9");
    std::vector<Json> second = Play(DataDir("b"), "--levels 1 --level-timeout 40 --seed 9");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(DumpJson(first[0]), DumpJson(second[0]));
}

TEST_F(LevelPlayerTest, APlayWhoseGameCannotBeSavedFails) {
    const std::string blocker = DataDir("blocker");
    WriteFile(blocker, "a regular file where a folder should be");

    TestSupport::RunResult run = TestSupport::RunZandrel(
        "play --headless --levels 1 --level-timeout 2 --data-dir " + blocker);

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("played 1 levels"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the game could not be saved to " + blocker + "/settings.json"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace Zandrel
