#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GameEntry.h"
#include "flow/GameComponents.h"
#include "platform/engine/Engine.h"
#include "support/TestScratchDir.h"

namespace Zandrel::TestSupport {

// A hub over a temp folder of its own; tests that need the shipped content copy it in first.
class GameDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestScratchDir("zandrel-data");
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(AssetsDir());
    }

    void TearDown() override {
        if (GameEntry::IsCreated()) {
            GameComponents::Destroy();
        }
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path AssetsDir() const { return m_dir / "assets"; }

    // With the engine of the test, when it has one, for the components that need it.
    void CreateHub() {
        GameComponents::Create({AssetsDir(), m_dir / "settings.json", Engine::Current()});
    }

    // The repo's assets/GameMain, copied so a test may break it.
    void CopyShippedAssets() {
        std::filesystem::copy(std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets" / "GameMain",
                              AssetsDir() / "GameMain", std::filesystem::copy_options::recursive);
    }

    // Path below assets/GameMain.
    std::filesystem::path GameMainFile(const std::string& relative) const {
        return AssetsDir() / "GameMain" / relative;
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_dir;
};

}  // namespace Zandrel::TestSupport
