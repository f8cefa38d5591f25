#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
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

    // A saved game holding just this user record, as a player's device would keep it.
    void WriteRecord(const std::string& dataDir, const Json& record) {
        Json settings = {{"Setting.User", DumpJson(record)}};
        WriteFile(std::filesystem::path(dataDir) / "settings.json", DumpJson(settings));
    }

    Json StoredRecord(const std::string& dataDir) {
        std::optional<Json> settings =
            ParseJson(ReadFile(std::filesystem::path(dataDir) / "settings.json"));
        std::string text;
        EXPECT_TRUE(settings && ReadString(*settings, "Setting.User", text));
        return ParseJson(text).value_or(Json());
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

// A record that names a level or a character the tables lack still starts and plays, at a level
// the table has, and keeps the rest of the record.
TEST_F(LevelPlayerTest, ARecordNamingWhatTheTablesLackStillPlays) {
    struct Case {
        const char* name;
        const char* member;
        int value;
        int lowestLevel;  // the level played lies in lowestLevel..highestLevel
        int highestLevel;
        const char* warning;
    };
    const Case cases[] = {
        {"level past the table", "LevelIndex", 99, 2, 11, "level 99 is not in the Level table"},
        {"level zero", "LevelIndex", 0, 1, 1, "level 0 is not in the Level table"},
        {"character of no row", "PlayerIdSelected", 12345, 3, 3,
         "character 12345 is not in the Player table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dataDir = DataDir(c.member) + std::to_string(c.value);
        Json record = {{"LevelIndex", 3}, {"UILevelIndex", 40}, {"Diamond", 55}};
        record[c.member] = c.value;
        WriteRecord(dataDir, record);

        TestSupport::RunResult run = TestSupport::RunZandrel(
            "play --headless --json --levels 1 --level-timeout 5 --data-dir " + dataDir);

        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.warning), std::string::npos) << run.output;
        std::optional<Json> level;
        std::istringstream stream(run.output);
        for (std::string line; std::getline(stream, line);) {
            if (auto json = ParseJson(line); json && json->is_object()) {
                level = json;
            }
        }
        ASSERT_TRUE(level) << run.output;
        int played = (*level)["level"].get<int>();
        EXPECT_GE(played, c.lowestLevel);
        EXPECT_LE(played, c.highestLevel);
        Json stored = StoredRecord(dataDir);
        EXPECT_EQ(stored["LevelIndex"], played);
        EXPECT_EQ(stored["UILevelIndex"], 40);
        EXPECT_EQ(stored["PlayerIdSelected"], 0);
        EXPECT_GE(stored["Diamond"].get<int>(), 55);
    }
}

TEST_F(LevelPlayerTest, AFirstLevelThatDoesNotStartSaysWhy) {
    CopyShippedAssets();
    std::filesystem::remove(GameMainFile("Entities/Player.entity"));

    TestSupport::RunResult run =
        TestSupport::RunZandrel("play --headless --levels 1 --assets " + AssetsDir().string() +
                                " --data-dir " + DataDir("a"));

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot start: level 1 did not start: character 1000 did not appear"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace Zandrel
