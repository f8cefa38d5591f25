#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>

#include "bridge/PexaAdsManager.h"
#include "core/GameEntry.h"
#include "core/SoundSettings.h"
#include "data/DRUIForm.h"
#include "data/GameDataFixture.h"
#include "flow/ProcedureLaunch.h"
#include "flow/ProcedurePreload.h"
#include "flow/ProcedureSplash.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/engine/Engine.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/ProcedureManager.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/UIManager.h"
#include "support/LogCapture.h"
#include "ui/UIExtension.h"

namespace Zandrel {
namespace {

// Stands in for the procedure that plays the game.
class TestMainProcedure : public ProcedureBase {
public:
    int Entries = 0;
    int Updates = 0;

protected:
    void OnEnter() override { ++Entries; }
    void OnUpdate(float, float) override { ++Updates; }
};

class ProcedureChainTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        CopyShippedAssets();
        plugins.AddClass("com.pexasdk.PexaSDKPlug");
        engine.Plugins().SetBackend(&plugins);
        CreateHub();
    }

    void Start() {
        ProcedureManager& procedures = GameEntry::Procedure();
        procedures.AddProcedure(std::make_unique<ProcedureLaunch>());
        procedures.AddProcedure(std::make_unique<ProcedureSplash>());
        procedures.AddProcedure(
            std::make_unique<ProcedurePreload>(std::type_index(typeid(TestMainProcedure))));
        procedures.AddProcedure(std::make_unique<TestMainProcedure>());
        procedures.StartProcedure<ProcedureLaunch>();
    }

    // One frame of the game loop: the engine, then the procedures.
    void Frame() {
        engine.Tick(FrameSeconds);
        const Time& time = engine.GetTime();
        GameEntry::Procedure().Update(time.DeltaTime, time.UnscaledDeltaTime);
    }

    template <typename T>
    bool IsCurrent() const {
        return GameEntry::Procedure().CurrentProcedure() ==
               GameEntry::Procedure().GetProcedure<T>();
    }

    static constexpr float FrameSeconds = 1.0f / 30;
    ScriptedPlugins plugins;
    Engine engine;
};

TEST_F(ProcedureChainTest, RunsLaunchSplashPreloadThenMainOneFrameEach) {
    Start();
    EXPECT_TRUE(IsCurrent<ProcedureLaunch>());
    Frame();
    EXPECT_TRUE(IsCurrent<ProcedureSplash>());
    EXPECT_FALSE(GameEntry::DataTable().HasDataTable<DRUIForm>());
    Frame();
    EXPECT_TRUE(IsCurrent<ProcedurePreload>());
    EXPECT_TRUE(GameEntry::DataTable().HasDataTable<DRUIForm>()) << "loaded on entry";
    Frame();
    ASSERT_TRUE(IsCurrent<TestMainProcedure>());
    auto* main = GameEntry::Procedure().GetProcedure<TestMainProcedure>();
    EXPECT_EQ(main->Entries, 1);
    EXPECT_EQ(main->Updates, 0);
    Frame();
    Frame();
    EXPECT_EQ(main->Entries, 1);
    EXPECT_EQ(main->Updates, 2);

    EXPECT_FALSE(GameEntry::Procedure().GetProcedure<ProcedurePreload>()->Failed());
    EXPECT_TRUE(UIExtension::OpenUIForm(UIFormId::HomeForm).has_value()) << "groups are there";
}

TEST_F(ProcedureChainTest, LaunchStartsTheVendorAdBridgeOnAnObjectThatOutlivesScenes) {
    Start();
    GameObject* receiver = engine.FindActiveObject("PexaSDKManager");
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->GetScene(), engine.DontDestroyOnLoadScene());
    auto* bridge = receiver->GetComponent<PexaSDK::PexaAdsManager>();
    EXPECT_NE(bridge, nullptr);
    EXPECT_EQ(PexaSDK::PexaAdsManager::Instance, bridge);
}

TEST_F(ProcedureChainTest, LaunchReadsTheSoundSettingsWithTheirDefaults) {
    SettingStore& settings = GameEntry::Setting();
    settings.SetFloat("Setting.MusicVolume", 0.5f);
    settings.SetBool("Setting.SoundMuted", true);
    settings.SetBool("Setting.UISoundMuted", true);
    settings.SetFloat("Setting.UISoundVolume", 0.25f);
    Start();
    const SoundSettings& sounds = GameEntry::Sounds();
    EXPECT_FALSE(sounds.Music.Muted);
    EXPECT_FLOAT_EQ(sounds.Music.Volume, 0.5f);
    EXPECT_TRUE(sounds.Sound.Muted);
    EXPECT_FLOAT_EQ(sounds.Sound.Volume, 1.0f);
    EXPECT_TRUE(sounds.UISound.Muted);
    EXPECT_FLOAT_EQ(sounds.UISound.Volume, 0.25f);
}

TEST_F(ProcedureChainTest, LaunchDefaultsOnAnEmptyStore) {
    // Not what the record starts with, so the launch must have written every value.
    GameEntry::Sounds() = {{true, 0.9f}, {true, 0.9f}, {true, 0.9f}};
    Start();
    const SoundSettings& sounds = GameEntry::Sounds();
    EXPECT_FALSE(sounds.Music.Muted);
    EXPECT_FLOAT_EQ(sounds.Music.Volume, 0.3f);
    EXPECT_FALSE(sounds.Sound.Muted);
    EXPECT_FLOAT_EQ(sounds.Sound.Volume, 1.0f);
    EXPECT_FALSE(sounds.UISound.Muted);
    EXPECT_FLOAT_EQ(sounds.UISound.Volume, 1.0f);
}

TEST_F(ProcedureChainTest, ABrokenAssetStopsInPreloadNamingTheFile) {
    std::filesystem::remove(GameMainFile("DataTables/Sound.txt"));
    TestSupport::LogCapture capture;
    Start();
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_TRUE(IsCurrent<ProcedurePreload>());
    const ProcedurePreload* preload = GameEntry::Procedure().GetProcedure<ProcedurePreload>();
    EXPECT_TRUE(preload->Failed());
    EXPECT_NE(preload->Error().find("Sound.txt"), std::string::npos) << preload->Error();
    EXPECT_EQ(capture.Messages(LogLevel::Error), std::vector<std::string>{preload->Error()});
    EXPECT_EQ(GameEntry::Procedure().GetProcedure<TestMainProcedure>()->Entries, 0);
    EXPECT_FALSE(GameEntry::UI().HasUIGroup("Default"));
}

}  // namespace
}  // namespace Zandrel
