#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "bridge/PexaAdsManager.h"
#include "core/GameEntry.h"
#include "data/DRUIForm.h"
#include "data/GameDataFixture.h"
#include "data/SoundExtension.h"
#include "flow/Game.h"
#include "flow/ProcedureLaunch.h"
#include "flow/ProcedurePreload.h"
#include "flow/ProcedureSplash.h"
#include "platform/android/ScriptedPlugins.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/FontManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ProcedureManager.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/UIManager.h"
#include "platform/text/FontAsset.h"
#include "support/LogCapture.h"
#include "ui/UIExtension.h"

namespace Zandrel {
namespace {

// Stands in for the procedure that plays the game.
class TestMainProcedure : public ProcedureBase {
public:
    // Counted apart from Updates so that a test can see whether the frame that enters the
    // procedure also updates it.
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
        // The engine receives a pointer to the member, not a copy, and this has to happen before
        // Start because launch sets up the ad bridge.
        engine.Plugins().SetBackend(&plugins);
        CreateHub();
    }

    // Preload is told by type which procedure follows it, which is how TestMainProcedure takes the
    // place of the real one. Launch has done its work when this returns, so tests of the sound
    // settings need no Frame.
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
        // Read after the tick, so the procedures receive the time step of the frame that has just
        // begun.
        const Time& time = engine.GetTime();
        GameEntry::Procedure().Update(time.DeltaTime, time.UnscaledDeltaTime);
    }

    template <typename T>
    bool IsCurrent() const {
        return GameEntry::Procedure().CurrentProcedure() ==
               GameEntry::Procedure().GetProcedure<T>();
    }

    static constexpr float FrameSeconds = 1.0f / 30;
    // Declared before engine so that it is destroyed after it; the engine holds a pointer to it.
    ScriptedPlugins plugins;
    Engine engine;
};

TEST_F(ProcedureChainTest, RunsLaunchSplashPreloadThenMainOneFrameEach) {
    Start();
    EXPECT_TRUE(IsCurrent<ProcedureLaunch>());
    Frame();
    EXPECT_TRUE(IsCurrent<ProcedureSplash>());
    // The tables are not there yet during splash. The next Frame enters preload, and the entry
    // itself loads them.
    EXPECT_FALSE(GameEntry::DataTable().HasDataTable<DRUIForm>());
    Frame();
    EXPECT_TRUE(IsCurrent<ProcedurePreload>());
    EXPECT_TRUE(GameEntry::DataTable().HasDataTable<DRUIForm>()) << "loaded on entry";
    Frame();
    ASSERT_TRUE(IsCurrent<TestMainProcedure>());
    auto* main = GameEntry::Procedure().GetProcedure<TestMainProcedure>();
    EXPECT_EQ(main->Entries, 1);
    // The third frame switched to this procedure without updating it, so the two further frames
    // give exactly 2 updates.
    EXPECT_EQ(main->Updates, 0);
    Frame();
    Frame();
    EXPECT_EQ(main->Entries, 1);
    EXPECT_EQ(main->Updates, 2);

    EXPECT_FALSE(GameEntry::Procedure().GetProcedure<ProcedurePreload>()->Failed());
    // A form opens into a UI group, so a successful open shows that preload has created the
    // groups.
    EXPECT_TRUE(UIExtension::OpenUIForm(UIFormId::HomeForm).has_value()) << "groups are there";
}

TEST_F(ProcedureChainTest, LaunchStartsTheVendorAdBridgeOnAnObjectThatOutlivesScenes) {
    Start();
    GameObject* receiver = engine.FindActiveObject("PexaSDKManager");
    ASSERT_NE(receiver, nullptr);
    // Objects in this scene survive a level change, and the bridge has to keep receiving callbacks
    // across levels.
    EXPECT_EQ(receiver->GetScene(), engine.DontDestroyOnLoadScene());
    auto* bridge = receiver->GetComponent<PexaSDK::PexaAdsManager>();
    EXPECT_NE(bridge, nullptr);
    EXPECT_EQ(PexaSDK::PexaAdsManager::Instance, bridge);
}

struct GroupState {
    std::string Group;
    bool Mute;
    float Volume;
};

void ExpectGroups(const std::vector<GroupState>& expected) {
    for (const GroupState& state : expected) {
        // The checks sit in a helper shared by several groups, so a failure needs the group's name
        // to be traceable.
        SCOPED_TRACE(state.Group);
        const SoundManager::SoundGroup* group = GameEntry::Sound().GetSoundGroup(state.Group);
        // A fatal assertion leaves this helper but not the test that called it; the remaining
        // groups are then not checked.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Mute, state.Mute);
        EXPECT_FLOAT_EQ(group->Volume, state.Volume);
    }
}

TEST_F(ProcedureChainTest, LaunchAppliesTheStoredSoundSettingsToTheGroups) {
    SettingStore& settings = GameEntry::Setting();
    settings.SetFloat("Setting.MusicVolume", 0.5f);
    settings.SetBool("Setting.SoundMuted", true);
    settings.SetBool("Setting.UISoundMuted", true);
    settings.SetFloat("Setting.UISoundVolume", 0.25f);
    Start();
    // Mute for Music and volume for Sound were never stored, so these two values are the defaults,
    // false and 1.
    ExpectGroups({{"Music", false, 0.5f}, {"Sound", true, 1}, {"UISound", true, 0.25f}});
}

TEST_F(ProcedureChainTest, LaunchDefaultsOnAnEmptyStore) {
    // Not what the groups start with, so the launch must have set every value.
    for (const char* group : {"Music", "Sound", "UISound"}) {
        GameEntry::Sound().SetSoundGroupMute(group, true);
        GameEntry::Sound().SetSoundGroupVolume(group, 0.9f);
    }
    Start();
    ExpectGroups({{"Music", false, 0.3f}, {"Sound", false, 1}, {"UISound", false, 1}});
}

// Also true for an empty buffer, so a caller that expects silence has to check that something was
// mixed at all.
bool AllSilent(std::span<const int16_t> samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t sample) { return sample == 0; });
}

TEST_F(ProcedureChainTest, AStoredSoundMuteSilencesTheSoundGroupButNotTheOthers) {
    GameEntry::Setting().SetBool("Setting.SoundMuted", true);
    auto device = std::make_unique<SilentAudioDevice>();
    // Taken before the unique_ptr is moved into the sound manager, which owns the device from then
    // on. It stays valid as long as the manager keeps that device.
    SilentAudioDevice& output = *device;
    GameEntry::Sound().SetDevice(std::move(device));
    Start();
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    ASSERT_TRUE(IsCurrent<TestMainProcedure>());
    SoundManager& sound = GameEntry::Sound();

    int click = SoundExtension::PlaySound(1018);
    ASSERT_NE(click, 0);
    // Mixing happens in Update, so LastMix shows a sound after this call and not straight after
    // PlaySound.
    sound.Update(0.01f);
    EXPECT_FALSE(output.LastMix().empty());
    EXPECT_TRUE(AllSilent(output.LastMix())) << "the Sound group is muted";
    EXPECT_TRUE(sound.IsPlaying(AssetUtility::GetSoundAsset("ButtonClick"))) << "still tracked";

    // The muted click is stopped first, so sound in the next mix can come from the UI sound alone.
    sound.StopSound(click);
    ASSERT_NE(SoundExtension::PlayUISound(10001), 0);
    sound.Update(0.01f);
    EXPECT_FALSE(AllSilent(output.LastMix())) << "the UISound group is heard";
}

struct StoredVolumeCase {
    std::string Name;
    // Kept as text so that a row can hold values that are not numbers.
    std::string Stored;
    float Applied;
    bool Warns;
};

class LaunchVolumeTest : public ProcedureChainTest,
                         public ::testing::WithParamInterface<StoredVolumeCase> {};

TEST_P(LaunchVolumeTest, AStoredMusicVolumeIsBroughtIntoRange) {
    GameEntry::Setting().SetString("Setting.MusicVolume", GetParam().Stored);
    TestSupport::LogCapture log;
    Start();
    EXPECT_FLOAT_EQ(GameEntry::Sound().GetSoundGroup("Music")->Volume, GetParam().Applied);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Setting.MusicVolume"), GetParam().Warns);
}

// Numbers outside 0 to 1 move to the nearer limit: "7" becomes 1 and "-2" becomes 0. Text that
// gives no usable number, "nan" included, falls back to the default of 0.3 instead. Each
// correction logs a warning, while the limit value 0 is accepted silently.
INSTANTIATE_TEST_SUITE_P(Volumes, LaunchVolumeTest,
                         ::testing::Values(StoredVolumeCase{"InRange", "0.75", 0.75f, false},
                                           StoredVolumeCase{"Silent", "0", 0, false},
                                           StoredVolumeCase{"AboveOne", "7", 1, true},
                                           StoredVolumeCase{"BelowZero", "-2", 0, true},
                                           StoredVolumeCase{"NotANumber", "nan", 0.3f, true},
                                           StoredVolumeCase{"NotAFloat", "loud", 0.3f, true}),
                         [](const auto& info) { return info.param.Name; });

struct StoredLanguageCase {
    std::string Name;
    std::string Stored;
    std::string Applied;
    bool Warns;
};

class LaunchLanguageTest : public ProcedureChainTest,
                           public ::testing::WithParamInterface<StoredLanguageCase> {
protected:
    void SetUp() override {
        ProcedureChainTest::SetUp();
        // The German dictionary is the English one plus one line, so it has all the keys that
        // English has. The extra key exists in no other language here and reveals which file was
        // loaded.
        WriteFile(GameMainFile("Localization/German/Dictionaries/Default.txt"),
                  ReadFile(GameMainFile("Localization/English/Dictionaries/Default.txt")) +
                      "only_german\tNur deutsch\n");
    }
};

TEST_P(LaunchLanguageTest, TheStoredLanguageIsUsedWhenItHasADictionary) {
    GameEntry::Setting().SetString("Setting.Language", GetParam().Stored);
    TestSupport::LogCapture log;
    Start();
    EXPECT_EQ(GameEntry::Localization().Language(), GetParam().Applied);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Setting.Language"), GetParam().Warns);
    // The language is chosen during launch but its dictionary is read on entry to preload, two
    // frames later.
    Frame();
    Frame();
    ASSERT_TRUE(IsCurrent<ProcedurePreload>());
    EXPECT_FALSE(GameEntry::Procedure().GetProcedure<ProcedurePreload>()->Failed());
    EXPECT_EQ(GameEntry::Localization().HasRawString("only_german"), GetParam().Applied == "German")
        << "the dictionary of the language applied is the one loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LaunchLanguageTest,
    ::testing::Values(StoredLanguageCase{"WithADictionary", "German", "German", false},
                      StoredLanguageCase{"TheDefault", "English", "English", false},
                      StoredLanguageCase{"WithoutADictionary", "Klingon", "English", true},
                      StoredLanguageCase{"OutsideTheAssets", "../English", "English", true},
                      StoredLanguageCase{"Empty", "", "English", true}),
    [](const auto& info) { return info.param.Name; });

TEST_F(ProcedureChainTest, ABrokenAssetStopsInPreloadNamingTheFile) {
    std::filesystem::remove(GameMainFile("DataTables/Sound.txt"));
    TestSupport::LogCapture capture;
    Start();
    // Ten frames are well beyond the three that a good start needs, so still being in preload
    // means it has stopped there.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_TRUE(IsCurrent<ProcedurePreload>());
    const ProcedurePreload* preload = GameEntry::Procedure().GetProcedure<ProcedurePreload>();
    EXPECT_TRUE(preload->Failed());
    EXPECT_NE(preload->Error().find("Sound.txt"), std::string::npos) << preload->Error();
    // Exactly one error after all these frames: the failure is logged once and not again on each
    // update.
    EXPECT_EQ(capture.Messages(LogLevel::Error), std::vector<std::string>{preload->Error()});
    EXPECT_EQ(GameEntry::Procedure().GetProcedure<TestMainProcedure>()->Entries, 0);
    // Preload gives up before it creates the UI groups.
    EXPECT_FALSE(GameEntry::UI().HasUIGroup("Default"));
}

TEST_F(ProcedureChainTest, PreloadLoadsTheTextFontByItsName) {
    Start();
    Frame();
    // The chain is in splash at this point. The missing font makes sure that the later lookup
    // succeeds because of preload.
    EXPECT_EQ(GameEntry::Font().GetFont("LiberationSans SDF"), nullptr);
    Frame();
    ASSERT_TRUE(IsCurrent<ProcedurePreload>());
    const FontAsset* font = GameEntry::Font().GetFont("LiberationSans SDF");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "LiberationSans SDF");
}

// The first finger down of a run starts its music: reading the file then would stall that frame.
TEST_F(ProcedureChainTest, PreloadReadsTheRunMusicBeforeItsFirstPlay) {
    Start();
    Frame();
    Frame();
    ASSERT_TRUE(IsCurrent<ProcedurePreload>());
    // With the file gone, the music can play only if preload already holds its data. A missing
    // warning below confirms that no read was attempted and failed.
    std::filesystem::remove(GameMainFile("Music/RunTheme.wav"));
    TestSupport::LogCapture capture;
    SoundExtension::PlayMusic(Game::RunMusicId);
    EXPECT_TRUE(GameEntry::Sound().IsPlaying("Assets/GameMain/Music/RunTheme.wav"));
    EXPECT_TRUE(capture.Messages(LogLevel::Warning).empty());
}

TEST_F(ProcedureChainTest, AMissingRunMusicIsAWarningAndTheGameGoesOn) {
    std::filesystem::remove(GameMainFile("Music/RunTheme.wav"));
    TestSupport::LogCapture capture;
    Start();
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_TRUE(IsCurrent<TestMainProcedure>());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "RunTheme.wav"));
    SoundExtension::PlayMusic(Game::RunMusicId);
    // The missing file leaves the music silent without a failure: the call returns and nothing is
    // listed as playing.
    EXPECT_TRUE(GameEntry::Sound().Playing().empty());
}

TEST_F(ProcedureChainTest, ABrokenFontFileIsReportedWithItsPathAndTheGameGoesOn) {
    // The .font file names the font file to load, so this points the game's text font at the
    // broken file written next.
    WriteFile(GameMainFile("Fonts/LiberationSans SDF.font"), "Broken.ttf\n");
    WriteFile(GameMainFile("Fonts/Broken.ttf"), "not a font at all");
    TestSupport::LogCapture capture;
    Start();
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_TRUE(IsCurrent<TestMainProcedure>());
    EXPECT_EQ(GameEntry::Font().GetFont("LiberationSans SDF"), nullptr);
    // The warning has to carry the path of the broken .ttf, not that of the .font file which
    // refers to it.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, GameMainFile("Fonts/Broken.ttf").string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "bitmap font"));
}

}  // namespace
}  // namespace Zandrel
