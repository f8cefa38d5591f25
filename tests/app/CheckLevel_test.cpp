#include "app/CheckLevel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Zandrel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* BrokenLevel = R"({"format": "zandrel-scene", "version": 1, "name": "Level2",
  "objects": [{"name": "END", "children": [{"name": "EndLine"}]}, {"name": "Bubbel"}]})";

class CheckLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("zandrel-checklevel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name) << text;
        return (m_dir / name).string();
    }

    // The exit code, with what the command printed in m_output.
    int Run(const std::vector<std::string>& files) {
        ::testing::internal::CaptureStdout();
        const int code = RunCheckLevel(files);
        m_output = ::testing::internal::GetCapturedStdout();
        return code;
    }

    std::filesystem::path m_dir;
    std::string m_output;
};

TEST_F(CheckLevelTest, ShippedLevelPasses) {
    const std::string level =
        (std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/Scenes/Level1.scene")
            .string();

    EXPECT_EQ(Run({level}), 0);
    EXPECT_EQ(m_output, level + ": ok\n");
}

TEST_F(CheckLevelTest, ListsEveryProblemUnderItsFile) {
    const std::string broken = Write("broken.scene", BrokenLevel);

    EXPECT_EQ(Run({broken}), 1);
    EXPECT_THAT(m_output, HasSubstr(broken + ": FAILED\n"));
    EXPECT_THAT(m_output, HasSubstr("  error: END/BattleLine is missing\n"));
    EXPECT_THAT(m_output, HasSubstr("  error: END/Boss1 is missing\n"));
    EXPECT_THAT(m_output, HasSubstr("  error: \"Bubbel\" looks like a misspelt \"Bubble\"\n"));
    EXPECT_THAT(m_output, HasSubstr("  error: no object is tagged \"Track\"\n"));
}

TEST_F(CheckLevelTest, OneBadFileFailsTheRunButEveryFileIsChecked) {
    const std::string unreadable = (m_dir / "missing.scene").string();
    const std::string notJson = Write("text.scene", "not a scene");
    const std::string broken = Write("broken.scene", BrokenLevel);
    const std::string deep =
        Write("deep.scene", std::string(100000, '[') + std::string(100000, ']'));
    const std::string fifo = (m_dir / "fifo.scene").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

    EXPECT_EQ(Run({unreadable, notJson, broken, deep, fifo}), 1);
    EXPECT_THAT(m_output, HasSubstr(unreadable + ": error:"));
    EXPECT_THAT(m_output, HasSubstr(notJson + ": not valid JSON"));
    EXPECT_THAT(m_output, HasSubstr(broken + ": FAILED"));
    EXPECT_THAT(m_output, HasSubstr(deep + ": not valid JSON: parse error at line 1, column 257"));
    EXPECT_THAT(m_output, HasSubstr(fifo + ": error: not a regular file"));
}

TEST_F(CheckLevelTest, NoFileOrAnOptionIsABadArgument) {
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"--all"}), 2);
    EXPECT_THAT(m_output, Not(HasSubstr("ok")));
}

}  // namespace
}  // namespace Zandrel
