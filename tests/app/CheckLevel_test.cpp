/*
 * Runs the level check inside the test process and compares its exit code and what it prints. The
 * fixture gives each test a folder of its own, where Write puts level files; Run hands their paths
 * to the command and keeps both output streams for the test to search. The code is 0 for a level
 * that passes or a call for help, 1 when a file has an error and 2 for arguments the command
 * cannot use. Reports on files are expected on standard output, complaints about arguments on
 * standard error.
 */
#include "app/CheckLevel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace Zandrel {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

// Valid JSON with the right format, so the check gets as far as the objects: END has neither
// BattleLine nor Boss1, one name has two letters swapped, and nothing carries a tag.
constexpr const char* BrokenLevel = R"({"format": "zandrel-scene", "version": 1, "name": "Level2",
  "objects": [{"name": "END", "children": [{"name": "EndLine"}]}, {"name": "Bubbel"}]})";

class CheckLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_dir = std::filesystem::temp_directory_path() /
                ("zandrel-checklevel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the command opens the file.
        std::ofstream(m_dir / name) << text;
        return (m_dir / name).string();
    }

    // The exit code, with what the command printed in m_output and m_errors.
    int Run(const std::vector<std::string>& files) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = RunCheckLevel(files);
        // Fetching the text also ends the capture, which has to happen before the next Run:
        // GoogleTest allows one capture of a stream at a time.
        m_output = ::testing::internal::GetCapturedStdout();
        m_errors = ::testing::internal::GetCapturedStderr();
        return code;
    }

    std::filesystem::path m_dir;
    std::string m_output;
    std::string m_errors;
};

TEST_F(CheckLevelTest, ShippedLevelPasses) {
    const std::string level =
        (std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/Scenes/Level1.scene")
            .string();

    EXPECT_EQ(Run({level}), 0);
    // The whole output is compared, so even a warning about this level fails the test.
    EXPECT_EQ(m_output, level + ": ok\n");
}

TEST_F(CheckLevelTest, ListsEveryProblemOnALineNamingItsFile) {
    const std::string broken = Write("broken.scene", BrokenLevel);

    // All four problems must come out of a single run, so the check may not stop at the first.
    EXPECT_EQ(Run({broken}), 1);
    EXPECT_THAT(m_output, HasSubstr(broken + ": error: END/BattleLine is missing\n"));
    EXPECT_THAT(m_output, HasSubstr(broken + ": error: END/Boss1 is missing\n"));
    EXPECT_THAT(m_output,
                HasSubstr(broken + ": error: \"Bubbel\" looks like a misspelt \"Bubble\"\n"));
    EXPECT_THAT(m_output, HasSubstr(broken + ": error: no object is tagged \"Track\"\n"));
}

// A file that does not pass, and a reason its report must give.
struct BadFileCase {
    const char* name;
    std::optional<std::string> text;  // none: the file does not exist
    // Has to be the beginning of the message, as the test looks for it right behind "error: ".
    std::string reason;
};

// GoogleTest finds this by the argument's type and shows a failing case by its name instead of its
// bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one CheckLevelTest has.
class CheckLevelBadFileTest : public CheckLevelTest,
                              public ::testing::WithParamInterface<BadFileCase> {};

// Every line reads "FILE: error: reason" (or "FILE: warning: reason"), so editors and scripts
// can take the file from the line.
TEST_P(CheckLevelBadFileTest, EveryLineIsFileSeverityReason) {
    const std::string file = GetParam().text ? Write("level.scene", *GetParam().text)
                                             : (m_dir / "missing.scene").string();

    EXPECT_EQ(Run({file}), 1);
    EXPECT_THAT(m_output, HasSubstr(file + ": error: " + GetParam().reason));
    std::istringstream lines(m_output);
    for (std::string line; std::getline(lines, line);) {
        // The pattern must fit the whole line. The path is compared separately as plain text,
        // since its dots would match any character in a pattern.
        EXPECT_THAT(line, MatchesRegex(".+\\.scene: (error|warning): .+")) << m_output;
        EXPECT_THAT(line, StartsWith(file + ": ")) << m_output;
    }
}

// Each case gets one step further than the one before: no file, a file that is no JSON, JSON of
// another format, and a scene that lacks required objects.
const BadFileCase BadFileCases[] = {
    {"Unreadable", std::nullopt, "No such file or directory"},
    {"NotJson", "not a scene", "not valid JSON"},
    {"NotASceneFile", R"({"format": "picture", "version": 1, "objects": []})",
     "\"format\" must be \"zandrel-scene\""},
    {"BrokenLevel", BrokenLevel, "END/BattleLine is missing"},
};

INSTANTIATE_TEST_SUITE_P(Files, CheckLevelBadFileTest, ::testing::ValuesIn(BadFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckLevelTest, OneBadFileFailsTheRunButEveryFileIsChecked) {
    const std::string unreadable = (m_dir / "missing.scene").string();
    const std::string notJson = Write("text.scene", "not a scene");
    const std::string broken = Write("broken.scene", BrokenLevel);
    // The brackets balance, so only their depth can be at fault. The column expected below, 257,
    // is that of the 257th opening bracket, long before the 100000th.
    const std::string deep =
        Write("deep.scene", std::string(100000, '[') + std::string(100000, ']'));
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a command
    // that simply opened it would hang the test.
    const std::string fifo = (m_dir / "fifo.scene").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string good =
        (std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/Scenes/Level1.scene")
            .string();

    // The good file stands last, so its "ok" line shows that the run went on past every bad one,
    // and the code stays 1 after it.
    EXPECT_EQ(Run({unreadable, notJson, broken, deep, fifo, good}), 1);
    EXPECT_THAT(m_output, HasSubstr(unreadable + ": error:"));
    EXPECT_THAT(m_output, HasSubstr(notJson + ": error: not valid JSON"));
    EXPECT_THAT(m_output, HasSubstr(broken + ": error:"));
    EXPECT_THAT(m_output,
                HasSubstr(deep + ": error: not valid JSON: parse error at line 1, column 257"));
    EXPECT_THAT(m_output, HasSubstr(fifo + ": error: not a regular file"));
    EXPECT_THAT(m_output, HasSubstr(good + ": ok\n"));
}

// Arguments and the exit code, and what the command must print on standard output or error.
struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string output;
    std::string errors;
};

void PrintTo(const ArgumentCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckLevelArgumentTest : public CheckLevelTest,
                               public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(CheckLevelArgumentTest, AnswersWithUsageOrANamedError) {
    EXPECT_EQ(Run(GetParam().args), GetParam().exitCode);
    EXPECT_THAT(m_output, HasSubstr(GetParam().output));
    EXPECT_THAT(m_errors, HasSubstr(GetParam().errors));
    // The file does not exist, so checking it would have printed a line beginning with its name.
    EXPECT_THAT(m_output, Not(HasSubstr("a.scene: "))) << "no file is checked";
}

// Help is answered even behind a file name, while an unknown option behind one stops the run with
// 2.
const ArgumentCase ArgumentCases[] = {
    {"Help", {"--help"}, 0, "Usage: check-level FILE...", ""},
    {"ShortHelp", {"-h"}, 0, "Usage: check-level FILE...", ""},
    {"HelpAmongFiles", {"a.scene", "--help"}, 0, "Usage: check-level FILE...", ""},
    {"NoFile", {}, 2, "", "check-level: no level scene file given\n\nUsage: check-level"},
    {"UnknownOption",
     {"a.scene", "--all"},
     2,
     "",
     "check-level: unknown option '--all'\n\nUsage: check-level"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CheckLevelArgumentTest, ::testing::ValuesIn(ArgumentCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
