#include "platform/framework/ResourceRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Zandrel {
namespace {

namespace fs = std::filesystem;

class ResourceRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                ("zandrel-assets-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "GameMain" / "Configs");
        std::ofstream(m_dir / "GameMain" / "Configs" / "Default.txt", std::ios::binary)
            << "a\tb\r\nc" << std::string(1, '\0') << "e";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_F(ResourceRootTest, MapsAssetNamesUnderTheAssetsFolder) {
    ResourceRoot root(m_dir);
    std::string error;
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
        EXPECT_FALSE(root.Exists(c.name)) << c.name;
        std::string text;
        EXPECT_FALSE(root.ReadText(c.name, text, error)) << c.name;
    }
}

TEST(ResourceRootNameTest, ChecksNamesTakenFromData) {
    using namespace std::string_literals;
    const std::pair<std::string, bool> cases[] = {
        {"Level1", true}, {"Enemies/Spider", true}, {"a b.c", true},        {"", false},
        {"..", false},    {"a/../b", false},        {"/etc/passwd", false}, {"a\\b", false},
        {"a\0b"s, false}, {"a//b", false},          {"a/", false},
    };
    for (const auto& [name, safe] : cases) {
        std::string why;
        EXPECT_EQ(ResourceRoot::IsSafeAssetName(name, why), safe) << name;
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
    ResourceRoot root(m_dir);
    const std::pair<std::string, fs::path> cases[] = {
        {"Assets/GameMain/Configs/Missing.txt", m_dir / "GameMain" / "Configs" / "Missing.txt"},
        {"Assets/GameMain/Configs", m_dir / "GameMain" / "Configs"},
    };
    for (const auto& [name, path] : cases) {
        std::string text = "old", error;
        EXPECT_FALSE(root.ReadText(name, text, error)) << name;
        EXPECT_NE(error.find("'" + path.string() + "'"), std::string::npos) << error;
        EXPECT_EQ(text, "old");
        EXPECT_FALSE(root.Exists(name)) << name;
    }
    std::string text, error;
    root.ReadText("Assets/GameMain/Configs/Missing.txt", text, error);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace Zandrel
