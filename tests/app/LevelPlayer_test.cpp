/*
 * Checks the automatic play of levels from two sides. Some tests run `zandrel play` as a process,
 * read its standard output as JSON lines and compare them with the saved record. Others work on a
 * live session inside the test, where they can hold the success form's pointer still, script the
 * video plug-in or wrap the autoplay finger. There a level goes through WaitForLevel, then
 * PlayLevel, then WaitForLevel again for the next one, and the gold reported is checked against
 * the player's balance.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "app/LevelPlayer.h"
#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/framework/Format.h"
#include "platform/json/Json.h"
#include "player/PlayerSession.h"
#include "support/LogCapture.h"
#include "support/RunZandrel.h"
#include "ui/SuccessForm.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

// What a script reading `zandrel play` gets: standard output alone, apart from the log.
struct PlayRun {
    int exitCode = -1;
    std::string output;
    std::string log;
};

// Every line of standard output as JSON; a line that is not one JSON object fails the test.
std::vector<Json> JsonLines(const PlayRun& run) {
    std::vector<Json> lines;
    std::istringstream stream(run.output);
    for (std::string line; std::getline(stream, line);) {
        std::optional<Json> json = ParseJson(line);
        // An empty object is refused as well, because KindOf reads the first member of each line
        // that gets through.
        if (!json || !json->is_object() || json->empty()) {
            ADD_FAILURE() << "not a JSON object: " << line;
            continue;
        }
        lines.push_back(*json);
    }
    return lines;
}

// The name of its first member says what a line reports: "level", "summary" or "screenshot".
std::string KindOf(const Json& line) {
    // Relies on Json keeping members in the order in which they were written. Sorted by name, a
    // level's line would begin with "bossHp".
    return line.begin().key();
}

// Keeps the order of the output, so element 0 is the first level played.
std::vector<Json> OfKind(const std::vector<Json>& lines, const std::string& kind) {
    std::vector<Json> found;
    for (const Json& line : lines) {
        if (KindOf(line) == kind) {
            found.push_back(line);
        }
    }
    return found;
}

class LevelPlayerTest : public TestSupport::GameDataFixture {
protected:
    std::string Dir() const { return AssetsDir().parent_path().string(); }

    // `zandrel play --headless` with a saved game of its own, named `name`.
    PlayRun Play(const std::string& name, const std::string& args) const {
        // The data folder and both output files take their names from `name`. Runs with different
        // names share nothing, while a second run under the same name would go on from the first
        // one's saved game.
        const std::string out = Dir() + "/" + name + ".out";
        const std::string log = Dir() + "/" + name + ".log";
        const std::string command = std::string(ZANDREL_BINARY) + " play --headless --data-dir " +
                                    Dir() + "/" + name + " " + args + " >" + out + " 2>" + log;
        // std::system gives a wait status and not the exit code, so the code has to be taken out
        // of it. A process that a signal ended has none and counts as -1.
        const int status = std::system(command.c_str());
        PlayRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(log)};
        // Success is expected of every run made here; the tests of failing runs call RunZandrel
        // instead.
        EXPECT_EQ(run.exitCode, 0) << run.log;
        return run;
    }

    // A saved game holding just this user record, as a player's device would keep it.
    void WriteRecord(const std::string& name, const Json& record) {
        // The record is stored as text inside the settings, so it is turned into JSON text twice:
        // once by itself and once as a member.
        Json settings = {{"Setting.User", DumpJson(record)}};
        WriteFile(std::filesystem::path(Dir()) / name / "settings.json", DumpJson(settings));
    }

    // Undoes both layers that WriteRecord describes. A record that is missing or cannot be read
    // comes back as a null value; a missing one also fails the test here.
    Json StoredRecord(const std::string& name) {
        std::optional<Json> settings =
            ParseJson(ReadFile(std::filesystem::path(Dir()) / name / "settings.json"));
        std::string text;
        EXPECT_TRUE(settings && ReadString(*settings, "Setting.User", text));
        return ParseJson(text).value_or(Json());
    }
};

TEST_F(LevelPlayerTest, TheAutoplayFingerWinsTheTutorialsBossFightAndGoesOn) {
    std::vector<Json> lines = JsonLines(Play("a", "--json --levels 2 --level-timeout 60 --seed 5"));
    std::vector<Json> levels = OfKind(lines, "level");
    ASSERT_EQ(levels.size(), 2u);
    for (const Json& level : levels) {
        for (const char* member : {"level", "result", "energy", "bossHp", "gold", "seconds"}) {
            EXPECT_TRUE(level.contains(member)) << member;
        }
    }
    // It reaches the battle line grown, taps the boss down, leaves the success form with its
    // reward and plays the next level.
    EXPECT_EQ(levels[0]["level"], 1);
    EXPECT_EQ(levels[0]["result"], "won");
    EXPECT_GE(levels[0]["energy"].get<int>(), 10);
    EXPECT_EQ(levels[0]["bossHp"], 0);
    EXPECT_GT(levels[0]["gold"].get<int>(), 10) << "its money and the success form's 10";
    EXPECT_LT(levels[0]["seconds"].get<double>(), 60);
    EXPECT_EQ(levels[1]["level"], 2);
    // Each line tells its own level's gold; the summary and the saved record, their sum.
    const int gold = levels[0]["gold"].get<int>() + levels[1]["gold"].get<int>();
    // at(0) throws if no summary was printed, where [0] would read past the end.
    EXPECT_EQ(OfKind(lines, "summary").at(0)["summary"]["gold"], gold);
    // The saved game was new, so the balance began at 0 and must equal the sum of both levels.
    EXPECT_EQ(StoredRecord("a")["Diamond"], gold);
}

TEST_F(LevelPlayerTest, TenLevelsWithTheDefaultSeedAreMostlyWonAndTheRecordKeepsThem) {
    std::vector<Json> levels =
        OfKind(JsonLines(Play("ten", "--levels 10 --seed 1 --json")), "level");
    ASSERT_EQ(levels.size(), 10u);
    int won = 0;
    int gold = 0;
    // The energy of the won levels alone, in playing order; a lost level leaves no entry that
    // could upset the check of the order.
    std::vector<int> margins;
    for (const Json& level : levels) {
        const std::string result = level["result"];
        EXPECT_TRUE(result == "won" || result == "lost") << level;
        won += result == "won";
        gold += level["gold"].get<int>();
        if (result == "won") {
            margins.push_back(level["energy"].get<int>());
        }
    }
    EXPECT_GE(won, 8);
    // Later levels leave the character less to spare when it meets the boss.
    ASSERT_FALSE(margins.empty());
    // Sorted when read from the back means that the margins never rise in playing order. Equal
    // neighbours pass: 20, 17, 17, 12 is accepted, but 17, 20 is not.
    EXPECT_TRUE(std::is_sorted(margins.rbegin(), margins.rend()))
        << ::testing::PrintToString(margins);
    // The check above would accept margins that are all equal, so the last must also lie more than
    // 3 below the first: from 20 down to 16 passes, down to 17 does not.
    EXPECT_LT(margins.back(), margins.front() - 3) << ::testing::PrintToString(margins);
    const Json stored = StoredRecord("ten");
    // A won level moves the record on by one, so 8 wins from level 1 lead to level 9 at least.
    EXPECT_GT(stored["LevelIndex"].get<int>(), 8);
    EXPECT_EQ(stored["Diamond"], gold);
}

TEST_F(LevelPlayerTest, TheSameSeedPlaysTheSameGame) {
    const std::string args = "--json --levels 1 --level-timeout 40 --seed 9";
    // Two names, so that both runs begin with a new saved game. In one folder the second run would
    // start from what the first had saved.
    EXPECT_EQ(Play("a", args).output, Play("b", args).output);
}

TEST_F(LevelPlayerTest, ALevelGivenUpBeforeTheBattleLineIsPlayedAgain) {
    // --levels counts levels played and not levels passed. The limit of 2.5 s ends both attempts
    // before the battle line, so the two lines both tell of level 1.
    std::vector<Json> levels =
        OfKind(JsonLines(Play("a", "--json --levels 2 --level-timeout 2.5")), "level");
    ASSERT_EQ(levels.size(), 2u);
    for (const Json& level : levels) {
        EXPECT_EQ(level["level"], 1);
        EXPECT_EQ(level["result"], "stopped");
        EXPECT_TRUE(level["energy"].is_null()) << "it never reached the battle line";
        EXPECT_EQ(level["bossHp"], 240);
        EXPECT_EQ(level["gold"], 0) << "no money in the first 2.5 s, and no reward";
    }
    EXPECT_EQ(StoredRecord("a")["LevelIndex"], 1);
}

// A run with --json, and the kinds of line it prints, in order; {0} is a scratch folder.
struct JsonRunCase {
    const char* name;
    std::string args;
    std::vector<std::string> kinds;
};

void PrintTo(const JsonRunCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelPlayerJsonTest : public LevelPlayerTest,
                            public ::testing::WithParamInterface<JsonRunCase> {};

TEST_P(LevelPlayerJsonTest, EveryLineOnStandardOutputIsOneJsonObject) {
    // The scratch folder is known only while the test runs, so {0} is filled in here and not in
    // the table of cases.
    PlayRun run = Play("json", Format(GetParam().args, Dir()));
    std::vector<Json> lines = JsonLines(run);

    std::vector<std::string> kinds;
    for (const Json& line : lines) {
        kinds.push_back(KindOf(line));
    }
    EXPECT_EQ(kinds, GetParam().kinds) << run.output;
    for (const Json& level : OfKind(lines, "level")) {
        // Times are given in whole milliseconds: 12.345 s makes 12345 and passes, 12.3456 s makes
        // 12345.6 and fails. The small tolerance takes up floating-point error.
        const double milliseconds = level["seconds"].get<double>() * 1000;
        EXPECT_NEAR(milliseconds, std::round(milliseconds), 1e-6) << level;
    }
    // The summary has to agree with the level lines of the same run, and each level must count as
    // exactly one of won, lost or stopped. A screenshot run has no summary, so this loop does
    // nothing there.
    for (const Json& summary : OfKind(lines, "summary")) {
        const Json& counts = summary["summary"];
        EXPECT_EQ(counts["levels"], OfKind(lines, "level").size());
        EXPECT_EQ(
            counts["won"].get<int>() + counts["lost"].get<int>() + counts["stopped"].get<int>(),
            counts["levels"].get<int>());
        EXPECT_TRUE(counts["gold"].is_number_integer());
    }
}

// A screenshot run prints its single line and neither levels nor a summary, even though it is
// started through `play`.
const JsonRunCase JsonRunCases[] = {
    {"TwoLevelsAndTheSummary",
     "--json --levels 2 --level-timeout 2.5",
     {"level", "level", "summary"}},
    {"Screenshot", "--json --screenshot {0}/shot.png --at 0.5", {"screenshot"}},
};

INSTANTIATE_TEST_SUITE_P(Runs, LevelPlayerJsonTest, ::testing::ValuesIn(JsonRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // A level past the table may end up anywhere from 2 to 11, level 0 must become 1, and an
    // unknown character must leave the record's level 3 alone.
    const Case cases[] = {
        {"level past the table", "LevelIndex", 99, 2, 11, "level 99 is not in the Level table"},
        {"level zero", "LevelIndex", 0, 1, 1, "level 0 is not in the Level table"},
        {"character of no row", "PlayerIdSelected", 12345, 3, 3,
         "character 12345 is not in the Player table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives names such as LevelIndex99. The case names hold spaces, and this one becomes a
        // folder and part of a shell command.
        std::string name = c.member + std::to_string(c.value);
        // The record is filled with values to be kept first, and then one member is set to the bad
        // value, so a change in the others would show.
        Json record = {{"LevelIndex", 3}, {"UILevelIndex", 40}, {"Diamond", 55}};
        record[c.member] = c.value;
        WriteRecord(name, record);

        PlayRun run = Play(name, "--json --levels 1 --level-timeout 5");

        EXPECT_NE(run.log.find(c.warning), std::string::npos) << run.log;
        std::vector<Json> levels = OfKind(JsonLines(run), "level");
        ASSERT_EQ(levels.size(), 1u) << run.output;
        int played = levels[0]["level"].get<int>();
        EXPECT_GE(played, c.lowestLevel);
        EXPECT_LE(played, c.highestLevel);
        Json stored = StoredRecord(name);
        // The level put in place of a bad one is saved as well. The limit of 5 s gives the level
        // up before it is won, so the record still names the level played and not the next.
        EXPECT_EQ(stored["LevelIndex"], played);
        EXPECT_EQ(stored["UILevelIndex"], 40);
        // Two cases never set a character and have 0 from the start; in the third, 12345 has been
        // replaced by 0.
        EXPECT_EQ(stored["PlayerIdSelected"], 0);
        // Not an exact match, because money taken on the track may be added to the 55.
        EXPECT_GE(stored["Diamond"].get<int>(), 55);
    }
}

TEST_F(LevelPlayerTest, AFirstLevelThatDoesNotStartSaysWhy) {
    CopyShippedAssets();
    // Only the player's entity is gone, so the failure shows up when level 1 waits for its
    // character and not while the tables or the scene are read.
    std::filesystem::remove(GameMainFile("Entities/Player.entity"));

    TestSupport::RunResult run =
        TestSupport::RunZandrel("play --headless --levels 1 --assets " + AssetsDir().string() +
                                " --data-dir " + Dir() + "/a");

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot start: level 1 did not start: character 1000 did not appear"),
              std::string::npos)
        << run.output;
}

TEST_F(LevelPlayerTest, APlayWhoseGameCannotBeSavedFails) {
    const std::string blocker = Dir() + "/blocker";
    WriteFile(blocker, "a regular file where a folder should be");

    TestSupport::RunResult run = TestSupport::RunZandrel(
        "play --headless --levels 1 --level-timeout 2 --data-dir " + blocker);

    // The level is still played and counted; the exit code and the message about the save are what
    // tell of the failure.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("played 1 levels"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the game could not be saved to " + blocker + "/settings.json"),
              std::string::npos)
        << run.output;
}

// The shipped award is 50 gold; a level given up in time shows no video.
TEST_F(LevelPlayerTest, WithWatchVideosEachLevelReportsTheMultiplierAndTheGoldPaid) {
    std::vector<Json> won = OfKind(
        JsonLines(Play("video", "--json --watch-videos --levels 1 --level-timeout 120")), "level");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0]["result"], "won");
    // Where the pointer stands when the video is started is not fixed here, so each of the three
    // multipliers is accepted, but the pay must match it: a 3 has to bring 150 gold.
    const int multiplier = won[0]["multiplier"].get<int>();
    EXPECT_TRUE(multiplier == 2 || multiplier == 3 || multiplier == 5) << multiplier;
    EXPECT_EQ(won[0]["paid"], 50 * multiplier);
    // The level's gold holds the video's pay together with the money taken on the track, so it may
    // be more than the pay but not less.
    EXPECT_GE(won[0]["gold"].get<int>(), 50 * multiplier) << "paid within the level";

    std::vector<Json> stopped = OfKind(
        JsonLines(Play("stopped", "--json --watch-videos --levels 1 --level-timeout 3")), "level");
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0]["result"], "stopped");
    EXPECT_EQ(stopped[0]["multiplier"], 0);
    EXPECT_EQ(stopped[0]["paid"], 0);
}

// A level won as the boss's defeat would win it, its success form open; the plug-ins are the
// session's own stand-in unless a test swaps in a script.
class WatchSuccessVideoTest : public TestSupport::PlayerSession {
protected:
    void SetUp() override {
        PlayerSession::SetUp();
        Game::GetInstance()->SuccessGame(nullptr);
        // A fatal failure in SetUp keeps the test body from running without the form.
        ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::SuccessForm));
    }

    // Puts the script in place of the session's own plug-ins, so it must be called before the
    // video is asked for. The answers belong to the next showVideo call alone; an empty list
    // leaves that call unanswered.
    void AnswerVideosWith(std::vector<ScriptedPlugins::Answer> answers) {
        plugins.AddClass("com.pexasdk.PexaSDKPlug");
        plugins.AnswerNextCall("com.pexasdk.PexaSDKPlug", "showVideo", std::move(answers));
        GetEngine().Plugins().SetBackend(&plugins);
    }

    static int Gold() { return GameEntry::User().GetDiamond(); }

    // The engine is given a pointer to this member and not a copy, so it must be alive whenever
    // the engine calls a plug-in.
    ScriptedPlugins plugins;
};

struct PointerCase {
    std::string Name;
    // Where the pointer stands while the video plays.
    float Degrees;
    int Multiplier;
};

class WatchSuccessVideoPointerTest : public WatchSuccessVideoTest,
                                     public ::testing::WithParamInterface<PointerCase> {};

// The pointer is held still (game time stands while the stand-in's video plays on in real
// time), so the zone it stands in is known. The shipped award is 50 gold.
TEST_P(WatchSuccessVideoPointerTest, PaysTheAwardTimesTheZoneThePointerStandsIn) {
    auto* form = dynamic_cast<SuccessForm*>(UIExtension::GetUIForm(UIFormId::SuccessForm));
    ASSERT_NE(form, nullptr);
    GetEngine().SetTimeScale(0);
    // The pointer's angle is SwingDegrees times the sine of addRotation, so the arc sine turns the
    // wanted angle back into that value. The angle must not go beyond SwingDegrees on either side,
    // or the result is not a number.
    form->addRotation = std::asin(GetParam().Degrees / SuccessForm::SwingDegrees);
    const int before = Gold();
    SuccessVideoResult watched = WatchSuccessVideo(*m_session);
    EXPECT_TRUE(form->isresult) << "the form's own video button paid";
    EXPECT_EQ(watched.multiplier, GetParam().Multiplier);
    EXPECT_EQ(watched.paid, 50 * GetParam().Multiplier);
    // The balance is read apart from the reported sum, so an award that is reported but never
    // paid, or paid twice, fails.
    EXPECT_EQ(Gold(), before + watched.paid);
}

// The zones lie on both sides of the middle: -70 and 80 degrees pay double, 100 gold; -30 and 40
// pay triple, 150; and 5 degrees pays five times the award, 250.
INSTANTIATE_TEST_SUITE_P(Zones, WatchSuccessVideoPointerTest,
                         ::testing::Values(PointerCase{"FarLeft", -70, 2},
                                           PointerCase{"Left", -30, 3}, PointerCase{"Middle", 5, 5},
                                           PointerCase{"Right", 40, 3},
                                           PointerCase{"FarRight", 80, 2}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(WatchSuccessVideoTest, AVideoNotWatchedToTheEndPaysNothing) {
    // The rewarded callback does arrive, but with code 4. The callback alone must therefore not
    // pay; its code has to be looked at.
    AnswerVideosWith({{{"PexaSDKManager", "onVideoRewardedCallback", R"({"code":4})"}, 30}});
    int before = Gold();
    SuccessVideoResult watched = WatchSuccessVideo(*m_session);
    EXPECT_EQ(watched.multiplier, 0);
    EXPECT_EQ(watched.paid, 0);
    EXPECT_EQ(Gold(), before);
}

TEST_F(WatchSuccessVideoTest, AVideoNeverAnsweredIsGivenUpWithAWarning) {
    // No callback ever follows the call, so WatchSuccessVideo has to end the wait by itself
    // instead of running frames for good.
    AnswerVideosWith({});
    TestSupport::LogCapture log;
    SuccessVideoResult watched = WatchSuccessVideo(*m_session);
    EXPECT_EQ(watched.paid, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The success video was not answered"));
}

// Plays the first level as the autoplay finger does, but in the boss fight it taps only if
// it fights; it notes the gold balance in every frame of the level.
class WatchingFinger : public PlayingFinger {
public:
    explicit WatchingFinger(bool fights) : m_fights(fights) {}

    void Reset(Engine& engine) override { m_finger.Reset(engine); }
    void Frame(Engine& engine) override {
        // Noted before the finger acts, in each frame it is called. After the level, Gold still
        // holds the balance from before the result form's reward, so the test can tell the two
        // apart.
        Gold = GameEntry::User().GetDiamond();
        // A finger that does not fight still steers along the track and takes money. It stops only
        // while the battle form is open, which leaves the boss to win.
        if (m_fights || !UIExtension::HasUIForm(UIFormId::BattleForm)) {
            m_finger.Frame(engine);
        }
    }

    int Gold = 0;

private:
    bool m_fights;
    AutoplayFinger m_finger;
};

struct LeaveCase {
    const char* name;
    bool fights;
    const char* result;
    int nextLevel;
    // Gold that leaving the result form adds to what was taken on the track.
    int reward;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelPlayerLeaveTest : public TestSupport::GameDataFixture,
                             public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LevelPlayerLeaveTest, LeavesTheResultFormAsThePlayerWouldOnce) {
    GameSession session({std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets",
                         AssetsDir().parent_path() / "data", 1, 1.0f / 60.0f});
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    LevelPlayer player(session, false);
    // PlayLevel is called only once a level has started; if none does, `error` says why.
    ASSERT_TRUE(player.WaitForLevel(error)) << error;
    WatchingFinger finger(GetParam().fights);

    // 120 s is enough for the level to end by itself, so the result is won or lost and not
    // stopped.
    std::optional<LevelResult> level = player.PlayLevel(finger, 120);

    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->result, GetParam().result);
    EXPECT_GT(finger.Gold, 0) << "it took money on the track";
    // The balance began at 0. With 12 gold from the track, a won level must report 22 and a lost
    // one 12.
    EXPECT_EQ(level->gold, finger.Gold + GetParam().reward);
    EXPECT_EQ(GameEntry::User().GetDiamond(), level->gold);
    EXPECT_EQ(GameEntry::User().GetLevelIndexForGame(0), GetParam().nextLevel);
    // The level number is checked again once the next level has started, because a win handled a
    // second time on the way there would make it 3 instead of 2.
    ASSERT_TRUE(player.WaitForLevel(error)) << error;
    EXPECT_EQ(GameEntry::User().GetLevelIndexForGame(0), GetParam().nextLevel) << "completed once";
}

// The won level pays the success form's 10 gold and leads to level 2. The lost one adds nothing
// and stays at level 1, but the money from the track is kept.
INSTANTIATE_TEST_SUITE_P(
    Endings, LevelPlayerLeaveTest,
    ::testing::Values(LeaveCase{"AWonLevelPaysTheSuccessFormsTenAndAdvances", true, "won", 2, 10},
                      LeaveCase{"ALostLevelPaysNothingAndIsPlayedAgain", false, "lost", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
