// The real program plays levels it wins, so the record's level advances, and is killed with
// SIGKILL at moments drawn from a seeded generator: at a random time into a run, or as soon as
// it has printed a level line. After every kill the saved game loads as it is, its level and
// gold never went back, and no gold a printed level line reported is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "data/UserSetting.h"
#include "platform/framework/SettingStore.h"
#include "platform/json/Json.h"
#include "support/LogCapture.h"
#include "support/TestScratchDir.h"

extern char** environ;

namespace Zandrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Levels a run is asked to play; the last one's line is printed just before the final save.
constexpr int LevelsPerRun = 2;
// 8 shards of 25 make the 200 kills; each shard has its own data folder and seed.
constexpr int KillsPerShard = 25;
// A run that neither dies nor ends in this long has hung.
constexpr auto RunLimit = std::chrono::seconds(120);

// When to kill a run: after a time, or once it has printed this many level lines.
struct KillPlan {
    std::optional<Clock::duration> after;
    int lines = 0;
};

struct RunOutcome {
    bool killed = false;
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output, line by line
};

// One `zandrel play --headless` over the data folder, its standard output read as it comes.
class PlayRun {
public:
    PlayRun(const fs::path& dataDir, int seed) {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        m_read = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string levels = std::to_string(LevelsPerRun);
        const std::string seedText = std::to_string(seed);
        const std::string dir = dataDir.string();
        const char* argv[] = {ZANDREL_BINARY, "play",   "--headless",     "--levels",
                              levels.c_str(), "--seed", seedText.c_str(), "--data-dir",
                              dir.c_str(),    nullptr};
        EXPECT_EQ(::posix_spawn(&m_pid, ZANDREL_BINARY, &actions, nullptr,
                                const_cast<char* const*>(argv), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        m_start = Clock::now();
    }
    ~PlayRun() { ::close(m_read); }
    PlayRun(const PlayRun&) = delete;
    PlayRun& operator=(const PlayRun&) = delete;

    // Reads until the plan's moment (then kills) or the end of the run; then reads what the run
    // wrote before it died.
    RunOutcome Finish(const KillPlan& plan) {
        RunOutcome outcome;
        const Clock::time_point limit = m_start + RunLimit;
        const Clock::time_point killAt = plan.after ? m_start + *plan.after : limit;
        while (!m_ended && !Due(plan)) {
            const Clock::time_point now = Clock::now();
            if (now >= killAt) {
                break;
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - now);
            ReadSome(static_cast<int>(wait.count()) + 1);
        }
        if (!m_ended) {
            ::kill(m_pid, SIGKILL);
        }
        while (!m_ended) {
            ReadSome(-1);
        }
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.lines = m_lines;
        EXPECT_FALSE(outcome.killed && !plan.after && plan.lines == 0) << "the run hung";
        return outcome;
    }

    static bool IsLevelLine(const std::string& line) { return line.starts_with("level "); }

private:
    bool Due(const KillPlan& plan) const {
        return plan.lines > 0 &&
               std::count_if(m_lines.begin(), m_lines.end(), IsLevelLine) >= plan.lines;
    }

    void ReadSome(int timeoutMs) {
        pollfd poll{m_read, POLLIN, 0};
        if (::poll(&poll, 1, timeoutMs) <= 0) {
            return;
        }
        char buffer[4096];
        const ssize_t count = ::read(m_read, buffer, sizeof buffer);
        if (count <= 0) {
            m_ended = true;
            return;
        }
        m_pending.append(buffer, static_cast<size_t>(count));
        for (size_t end = m_pending.find('\n'); end != std::string::npos;
             end = m_pending.find('\n')) {
            m_lines.push_back(m_pending.substr(0, end));
            m_pending.erase(0, end + 1);
        }
    }

    pid_t m_pid = -1;
    int m_read = -1;
    bool m_ended = false;
    Clock::time_point m_start;
    std::string m_pending;
    std::vector<std::string> m_lines;
};

// What a printed level line says: "level 3: won, energy 15, gold 180, 35.1 s".
struct LevelLine {
    bool won = false;
    int gold = 0;
};

std::optional<LevelLine> ReadLevelLine(const std::string& line) {
    static const std::regex pattern(
        R"(level \d+: (won|lost|stopped), energy (?:\d+|-), boss hp \d+, gold (\d+), .*)");
    std::smatch match;
    if (!std::regex_match(line, match, pattern)) {
        return std::nullopt;
    }
    return LevelLine{match[1] == "won", std::stoi(match[2])};
}

// The saved game as the next start finds it; fails the test when it does not load whole.
UserSetting LoadRecord(const fs::path& file) {
    TestSupport::LogCapture log;
    SettingStore store(file);
    EXPECT_TRUE(store.Load());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
    std::optional<Json> json = ParseJson(store.GetString("Setting.User", "{}"));
    EXPECT_TRUE(json);
    std::vector<std::string> unreadable;
    UserSetting record = UserSetting::FromJson(json.value_or(Json::object()), &unreadable);
    EXPECT_TRUE(unreadable.empty());
    return record;
}

class CrashSafetyTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        m_dir = TestSupport::TestScratchDir("zandrel-kill");
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path SettingsFile() const { return m_dir / "settings.json"; }

    fs::path m_dir;
};

TEST_P(CrashSafetyTest, AKilledRunNeverTearsOrLosesTheSavedGame) {
    const int shard = GetParam();
    std::mt19937 random(static_cast<unsigned>(shard));

    // A run that is not killed sets the record up and measures how long a whole run takes.
    const Clock::time_point start = Clock::now();
    RunOutcome whole = PlayRun(m_dir, shard).Finish({});
    const Clock::duration wholeRun = Clock::now() - start;
    ASSERT_EQ(whole.exitCode, 0);
    ASSERT_EQ(std::count_if(whole.lines.begin(), whole.lines.end(), PlayRun::IsLevelLine),
              LevelsPerRun);
    UserSetting before = LoadRecord(SettingsFile());
    ASSERT_GT(before.UILevelIndex, 1) << "the first run won no level";

    int kills = 0;
    int killsAfterALine = 0;
    for (int run = 0; kills < KillsPerShard; ++run) {
        ASSERT_LT(run, 4 * KillsPerShard) << "the runs end before they can be killed";
        KillPlan plan;
        if (random() % 2 == 0) {
            plan.after = std::chrono::duration_cast<Clock::duration>(
                wholeRun * std::uniform_real_distribution<double>(0, 1)(random));
        } else {
            plan.lines = std::uniform_int_distribution<int>(1, LevelsPerRun)(random);
        }
        RunOutcome outcome = PlayRun(m_dir, shard * 1000 + run).Finish(plan);
        if (!outcome.killed) {
            ASSERT_EQ(outcome.exitCode, 0) << "run " << run;
        }

        // Each level line prints the gold earned in that level.
        int printedGold = 0;
        int printedLevels = 0;
        int wins = 0;
        for (const std::string& line : outcome.lines) {
            if (std::optional<LevelLine> level = ReadLevelLine(line)) {
                printedGold += level->gold;
                ++printedLevels;
                wins += level->won ? 1 : 0;
            }
        }
        SCOPED_TRACE("run " + std::to_string(run) + ", " + std::to_string(outcome.lines.size()) +
                     " lines printed");
        UserSetting after = LoadRecord(SettingsFile());
        EXPECT_GE(after.Diamond, before.Diamond) << "gold went back";
        EXPECT_GE(after.Diamond, before.Diamond + printedGold) << "printed gold was lost";
        EXPECT_GE(after.UILevelIndex, before.UILevelIndex + wins) << "a printed win was lost";
        if (after.UILevelIndex == after.LevelIndex && before.UILevelIndex == before.LevelIndex) {
            EXPECT_GE(after.LevelIndex, before.LevelIndex) << "the level went back";
        }
        before = after;
        kills += outcome.killed ? 1 : 0;
        killsAfterALine += outcome.killed && printedLevels > 0 ? 1 : 0;
        if (HasFatalFailure() || HasNonfatalFailure()) {
            return;
        }
    }
    EXPECT_GT(killsAfterALine, 0) << "every kill came before a level ended";
    EXPECT_LT(killsAfterALine, kills) << "no kill came during a level";
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSafetyTest, ::testing::Range(1, 9));

}  // namespace
}  // namespace Zandrel
