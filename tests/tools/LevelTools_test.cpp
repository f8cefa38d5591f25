/*
 * Runs the level generator and the level checker through the shell and judges them by exit code,
 * printed text and the files they leave. SetUp makes a scratch directory, Write puts input files
 * there, and Run sends a program's output to out.txt, which Output reads back. Each Run overwrites
 * that text, so Output must be called before the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/framework/FileUtility.h"

namespace Zandrel {
namespace {

using ::testing::HasSubstr;

// Runs the two programs as an author would, in a scratch directory.
class LevelToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        m_dir = std::filesystem::temp_directory_path() /
                ("zandrel-leveltools-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name) << text;
        return m_dir / name;
    }

    // The exit code; the program's output goes to out.txt.
    int Run(const std::string& program, const std::string& arguments) {
        const std::string command =
            program + " " + arguments + " >" + (m_dir / "out.txt").string() + " 2>&1";
        // std::system returns a wait status, not the exit code; on Linux an exit with 2 comes back
        // as 512, and WEXITSTATUS turns it into 2 again.
        return WEXITSTATUS(std::system(command.c_str()));
    }

    std::string Output() {
        std::string text, error;
        ReadWholeFile(m_dir / "out.txt", text, error);
        return text;
    }

    std::filesystem::path m_dir;
};

TEST_F(LevelToolsTest, GeneratedSceneComesOutCheckedAndPassing) {
    const auto description =
        Write("Level5.json", R"({"name": "Level5", "theme": 1, "track": [["straight", 30]],
                                 "items": [{"kind": "Bubble", "at": 4}]})");
    const std::string scene = (m_dir / "Level5.scene").string();

    // The checker reads the scene that this step writes, so a failure here ends the test.
    ASSERT_EQ(Run(ZANDREL_LEVELGEN, description.string() + " " + scene), 0) << Output();
    EXPECT_EQ(Run(ZANDREL_LEVELCHECK, scene), 0) << Output();
    EXPECT_THAT(Output(), HasSubstr(scene + ": ok"));
}

TEST_F(LevelToolsTest, GeneratorRefusesABadDescriptionAndBadArguments) {
    const auto description = Write("bad.json", R"({"name": "L", "theme": 1})");

    EXPECT_EQ(Run(ZANDREL_LEVELGEN, description.string() + " " + (m_dir / "x.scene").string()), 1);
    EXPECT_THAT(Output(), HasSubstr("bad.json: \"track\": is missing"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "x.scene"));
    // Without a scene path the arguments themselves are wrong, which gives 2; a description that
    // cannot be used gives 1.
    EXPECT_EQ(Run(ZANDREL_LEVELGEN, description.string()), 2);
    EXPECT_THAT(Output(), HasSubstr("usage"));
}

TEST_F(LevelToolsTest, CheckerExitCodes) {
    const auto broken = Write("broken.scene", R"({"format": "zandrel-scene", "version": 1,
        "name": "Level3", "objects": [{"name": "END"}]})");

    EXPECT_EQ(Run(ZANDREL_LEVELCHECK, broken.string()), 1);
    EXPECT_THAT(Output(), HasSubstr("error: END/EndLine is missing"));
    EXPECT_EQ(Run(ZANDREL_LEVELCHECK, ""), 2);
}

}  // namespace
}  // namespace Zandrel
