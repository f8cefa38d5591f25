/*
 * Checks that SoundExtension turns the ids of music, sound and UI sound rows into sounds played by
 * the SoundManager. The tests run on the shipped tables and files, so the expected assets, volumes
 * and loop flags must be changed along with those rows. Each played case is compared with the
 * manager's list of playing sounds; an id without a row must leave that list empty and log a
 * warning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameEntry.h"
#include "data/DataLoader.h"
#include "data/GameDataFixture.h"
#include "data/SoundExtension.h"
#include "flow/GameComponents.h"
#include "platform/framework/SoundManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// The shipped tables and sounds.
class SoundExtensionTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        GameComponents::Create(
            {std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", AssetsDir() / "settings.json"});
        std::string error;
        ASSERT_TRUE(DataLoader::LoadGameData(error)) << error;
    }
};

struct PlayCase {
    std::string Name;
    // A function and not a ready id, because the cases are built when the tests are registered,
    // before SetUp has created the hub that plays them.
    std::function<int()> Play;
    std::string Asset;
    std::string Group;
    float Volume;
    bool Loop;
};

class SoundExtensionPlayTest : public SoundExtensionTest,
                               public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SoundExtensionPlayTest, PlaysTheRowsAssetInItsGroupAsTheRowSays) {
    const PlayCase& expected = GetParam();
    int id = expected.Play();
    ASSERT_NE(id, 0);
    const auto& playing = GameEntry::Sound().Playing();
    // Exactly one, so that entry 0 below is sure to be the sound this case started.
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].SerialId, id);
    EXPECT_EQ(playing[0].AssetName, expected.Asset);
    EXPECT_EQ(playing[0].GroupName, expected.Group);
    EXPECT_FLOAT_EQ(playing[0].Volume, expected.Volume);
    EXPECT_EQ(playing[0].Loop, expected.Loop);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SoundExtensionPlayTest,
    ::testing::Values(PlayCase{"ButtonClick", [] { return SoundExtension::PlaySound(1018); },
                               "Assets/GameMain/Sounds/ButtonClick.wav", "Sound", 1, false},
                      PlayCase{"Coin", [] { return SoundExtension::PlaySound(1003); },
                               "Assets/GameMain/Sounds/Coin.wav", "Sound", 0.8f, false},
                      PlayCase{"Toast", [] { return SoundExtension::PlayUISound(10002); },
                               "Assets/GameMain/UISounds/Toast.wav", "UISound", 0.8f, false},
                      PlayCase{"RunTheme",
                               [] {
                                   // PlayMusic's result is not used here, so the id is read from
                                   // the list of playing sounds. at(0) throws if the music did not
                                   // start, which fails the test instead of reading past the end.
                                   SoundExtension::PlayMusic(10000);
                                   return GameEntry::Sound().Playing().at(0).SerialId;
                               },
                               "Assets/GameMain/Music/RunTheme.wav", "Music", 1, true}),
    [](const auto& info) { return info.param.Name; });

TEST_F(SoundExtensionTest, MusicAlreadyPlayingGoesOn) {
    SoundExtension::PlayMusic(10000);
    SoundExtension::PlayMusic(10000);
    ASSERT_EQ(GameEntry::Sound().Playing().size(), 1u);
    // Serial id 1 belongs to the first call. Had the second call stopped and restarted the music,
    // there would still be one entry, but with a later id.
    EXPECT_EQ(GameEntry::Sound().Playing()[0].SerialId, 1);
}

TEST_F(SoundExtensionTest, AnIdWithoutARowIsLoggedAndPlaysNothing) {
    TestSupport::LogCapture log;
    SoundExtension::PlayMusic(404);
    EXPECT_EQ(SoundExtension::PlaySound(404), 0);
    EXPECT_EQ(SoundExtension::PlayUISound(404), 0);
    EXPECT_TRUE(GameEntry::Sound().Playing().empty());
    // Messages are compared in order, so this also shows that each of the three calls logs once,
    // with the wording for its own table.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Can not load music id '404' from data table.",
                                        "Can not load sound id '404' from data table.",
                                        "Can not load UI sound id '404' from data table."}));
}

}  // namespace
}  // namespace Zandrel
