/*
 * Checks CameraViewPortSetting against the preset files that ship with the game. The fixture
 * copies those assets before it creates the component, and the tests call LoadPresets again under
 * a log capture to see what loading reports. One test spoils two of the copied files first. The
 * others check that the component can be reached through instance() for as long as its object
 * exists.
 */
#include "items/CameraViewPortSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "data/GameDataFixture.h"
#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class CameraViewPortSettingTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CopyShippedAssets();
        CreateHub();
        m_setting = m_engine.CreateGameObject("Rig")->AddComponent<CameraViewPortSetting>();
    }

    Engine m_engine;
    CameraViewPortSetting* m_setting = nullptr;
};

TEST_F(CameraViewPortSettingTest, RegistersItselfAndReadsTheShippedPresets) {
    EXPECT_EQ(CameraViewPortSetting::instance(), m_setting);
    TestSupport::LogCapture log;
    m_setting->LoadPresets();
    // The message is evaluated only when the check fails, and then there is at least one line for
    // front() to return.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
    const CameraViewPortSettingSo* presets[] = {
        &m_setting->Move, &m_setting->Stage, &m_setting->Endline, &m_setting->Dance,
        &m_setting->Shop, &m_setting->CPI,   &m_setting->Battle};
    // In the same order as the presets above, since the loop pairs them by index.
    const char* names[] = {"Move", "Stage", "Endline", "Dance", "Shop", "CPI", "Battle"};
    for (size_t i = 0; i < std::size(presets); ++i) {
        EXPECT_EQ(presets[i]->portName, names[i]);
        // Every shipped view sees its target from a distance and from above: the camera
        // point, offset in the space of the arm pitched down by evel, is higher than it.
        const float pitch = presets[i]->evel * std::numbers::pi_v<float> / 180;
        EXPECT_GT(presets[i]->offset.z, 0) << names[i];
        EXPECT_GT(presets[i]->offset.y * std::cos(pitch) + presets[i]->offset.z * std::sin(pitch),
                  0)
            << names[i];
    }
}

TEST_F(CameraViewPortSettingTest, AnUnreadablePresetIsLoggedAndKeepsNewValues) {
    WriteFile(GameMainFile("ViewPorts/CPI.viewport"), R"({"format": "zandrel-viewport"})");
    std::filesystem::remove(GameMainFile("ViewPorts/Shop.viewport"));
    TestSupport::LogCapture log;
    m_setting->LoadPresets();

    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Can not read the camera view port 'CPI': "
                             "Assets/GameMain/ViewPorts/CPI.viewport: missing member \"version\""))
        << log.Lines().front().message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Shop'"));
    // Exactly two errors, so the other five presets were read without one.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_FLOAT_EQ(m_setting->CPI.evel, 0);
    EXPECT_FLOAT_EQ(m_setting->CPI.offsetT, 0.05f);
    EXPECT_EQ(m_setting->Battle.portName, "Battle");
}

TEST_F(CameraViewPortSettingTest, IsGoneWithItsObject) {
    m_engine.Destroy(m_setting->gameObject());
    // No tick comes in between, so the instance is cleared by Destroy itself.
    EXPECT_EQ(CameraViewPortSetting::instance(), nullptr);
}

}  // namespace
}  // namespace Zandrel
