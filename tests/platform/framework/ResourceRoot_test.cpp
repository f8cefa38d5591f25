/*
 * Checks how ResourceRoot turns asset names into paths below one folder and how it reads the files
 * there. SetUp builds a temporary folder with one known file for each fixture test, and TearDown
 * removes it. Resolve, Exists and ReadText must agree on which names to refuse. A read that fails
 * has to name the file and the reason, and leave the caller's text alone.
 */
#include "platform/framework/ResourceRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/framework/FileUtility.h"

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

class ResourceRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run side by side apart; the removal
        // below clears what an aborted run may have left under the same name.
        m_dir = fs::temp_directory_path() /
                ("zandrel-assets-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "GameMain" / "Configs");
        // Holds a CRLF and a NUL so that a read which converts line ends or stops at a NUL is
        // noticed. The NUL goes in as a string of its own, since inside the literal it would end
        // the text.
        std::ofstream(m_dir / "GameMain" / "Configs" / "Default.txt", std::ios::binary)
            << "a\tb\r\nc" << std::string(1, '\0') << "e";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_F(ResourceRootTest, MapsAssetNamesUnderTheAssetsFolder) {
    ResourceRoot root(m_dir);
    std::string error;
    // This file was never created: Resolve only maps the name and does not ask whether anything is
    // there.
    EXPECT_EQ(root.Resolve("Assets/GameMain/DataTables/Level.txt", error),
              m_dir / "GameMain" / "DataTables" / "Level.txt");
    EXPECT_EQ(root.Resolve("Assets/GameMain/UI/UISprites/a b.png", error),
              m_dir / "GameMain" / "UI" / "UISprites" / "a b.png");
}

TEST_F(ResourceRootTest, RefusesNamesThatCouldLeaveTheFolder) {
    using namespace std::string_literals;
    struct Case {
        std::string name;
        std::string why;
    };
    // The checks apply to what follows "Assets/". "Assets//etc/passwd" leaves "/etc/passwd", and
    // joining an absolute path to the root would replace the root. The name with a NUL needs the s
    // suffix, or it would end at "a" and pass as an ordinary name.
    const Case cases[] = {
        {"GameMain/Configs/Default.txt", "does not start with 'Assets/'"},
        {"assets/GameMain/x.txt", "does not start with 'Assets/'"},
        {"Assets", "does not start with 'Assets/'"},
        {"Assets/", "empty"},
        {"Assets/GameMain/../../etc/passwd", "\"..\""},
        {"Assets/..", "\"..\""},
        {"Assets//etc/passwd", "absolute"},
        {"Assets/GameMain\\Configs\\Default.txt", "backslash"},
        {"Assets/GameMain/a\0b.txt"s, "NUL"},
        {"Assets/GameMain//Default.txt", "empty segment"},
        {"Assets/GameMain/Configs/", "empty segment"},
    };
    ResourceRoot root(m_dir);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(root.Resolve(c.name, error), std::nullopt) << c.name;
        EXPECT_TRUE(error.starts_with("Refused asset name '" + c.name + "'")) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // A refused name counts as not existing, so a caller that only asks Exists gets the same
        // answer.
        EXPECT_FALSE(root.Exists(c.name)) << c.name;
        std::string text;
        EXPECT_FALSE(root.ReadText(c.name, text, error)) << c.name;
    }
}

TEST(ResourceRootNameTest, ChecksNamesTakenFromData) {
    using namespace std::string_literals;
    // These names carry no "Assets/" in front; they are the kind of piece that is put into a
    // longer asset name.
    const std::pair<std::string, bool> cases[] = {
        {"Level1", true}, {"Enemies/Spider", true}, {"a b.c", true},        {"", false},
        {"..", false},    {"a/../b", false},        {"/etc/passwd", false}, {"a\\b", false},
        {"a\0b"s, false}, {"a//b", false},          {"a/", false},
    };
    for (const auto& [name, safe] : cases) {
        std::string why;
        EXPECT_EQ(ResourceRoot::IsSafeAssetName(name, why), safe) << name;
        // The reason is filled in exactly when the name is refused.
        EXPECT_EQ(why.empty(), safe) << name << ": " << why;
    }
}

TEST_F(ResourceRootTest, ReadsTheWholeFile) {
    ResourceRoot root(m_dir);
    std::string text, error;
    ASSERT_TRUE(root.ReadText("Assets/GameMain/Configs/Default.txt", text, error)) << error;
    EXPECT_EQ(text, "a\tb\r\nc" + std::string(1, '\0') + "e");
    EXPECT_TRUE(root.Exists("Assets/GameMain/Configs/Default.txt"));
}

TEST_F(ResourceRootTest, NamesTheFileItCannotRead) {
    fs::path configs = m_dir / "GameMain" / "Configs";
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so both
    // have to be refused by their file type before any read. The symlink is judged by what it
    // points to.
    ASSERT_EQ(::mkfifo((configs / "Fifo.txt").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", configs / "Zero.txt");
    std::ofstream(configs / "Huge.txt") << "x";
    // Stretches the file to one byte over the limit without writing that much data.
    fs::resize_file(configs / "Huge.txt", MaxReadBytes + 1);
    struct Case {
        std::string name;
        fs::path path;
        std::string reason;
        bool exists;
    };
    const Case cases[] = {
        {"Assets/GameMain/Configs/Missing.txt", configs / "Missing.txt", "No such file", false},
        {"Assets/GameMain/Configs", configs, "not a regular file", false},
        {"Assets/GameMain/Configs/Fifo.txt", configs / "Fifo.txt", "not a regular file", false},
        {"Assets/GameMain/Configs/Zero.txt", configs / "Zero.txt", "not a regular file", false},
        {"Assets/GameMain/Configs/Huge.txt", configs / "Huge.txt", "larger than 67108864 bytes",
         true},
    };
    ResourceRoot root(m_dir);
    for (const Case& c : cases) {
        // Starts with content, to show that a failed read does not empty or overwrite it.
        std::string text = "old", error;
        EXPECT_FALSE(root.ReadText(c.name, text, error)) << c.name;
        EXPECT_NE(error.find("'" + c.path.string() + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(text, "old");
        // Only the huge file exists and still cannot be read: it is a regular file, just too
        // large. A folder or a FIFO does not count as an existing asset.
        EXPECT_EQ(root.Exists(c.name), c.exists) << c.name;
    }
}

}  // namespace
}  // namespace Zandrel
