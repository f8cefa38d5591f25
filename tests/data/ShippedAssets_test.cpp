/*
 * Checks the game's shipped content for mistakes that would otherwise turn up only while playing.
 * SetUp loads the configuration, tables and texts from the repo into a hub, and the tests then
 * read them through the same managers and helpers as the game. Some tests check single values such
 * as colours and prices, others follow a row to the asset or text it names, and one works out from
 * the numbers whether the boss fight can be won.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "data/DREntity.h"
#include "data/DRLevel.h"
#include "data/DRMusic.h"
#include "data/DRPlayer.h"
#include "data/DRSceneTheme.h"
#include "data/DRShopHat.h"
#include "data/DRShopWeapon.h"
#include "data/DRSound.h"
#include "data/DRUISound.h"
#include "data/DRWaterLevel.h"
#include "data/DataLoader.h"
#include "data/DataTableHelper.h"
#include "data/GameDataFixture.h"
#include "flow/GameComponents.h"
#include "platform/engine/SceneFile.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/framework/SoundManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// The game's own content, loaded from the repo's assets/GameMain.
class ShippedAssetsTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // The hub reads the repo's assets in place, not a copy, so a test here must not write to
        // them. Only settings.json goes to the temp folder.
        GameComponents::Create(
            {std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", AssetsDir() / "settings.json"});
        Zandrel::TestSupport::LogCapture log;
        std::string error;
        ASSERT_TRUE(DataLoader::LoadGameData(error)) << error;
        // Loading must not log anything at all, not even a warning. The message after << is
        // evaluated only on failure, so front() is never called on an empty list.
        ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().message;
    }

    template <class T>
    static const DataTable<T>& Table() {
        // Dereferences the table without a check, which relies on SetUp having loaded it.
        return *GameEntry::DataTable().GetDataTable<T>();
    }
};

bool IsWebColour(const std::string& text) {
    // regex_match compares the whole text, so "#1A2b3C" passes, while "#FFF" and an eight-digit
    // colour with alpha do not. The pattern is static so that it is compiled only once.
    static const std::regex colour("#[0-9A-Fa-f]{6}");
    return std::regex_match(text, colour);
}

TEST_F(ShippedAssetsTest, HasAtLeastTwelveLevelsEachWithItsOwnScene) {
    ASSERT_GE(DataTableHelper::GetLevelCount(), 12);
    std::set<std::string> scenes;
    for (const auto& level : Table<DRLevel>().GetAllDataRows()) {
        // insert reports false when the scene is already in the set, which means two levels share
        // it.
        EXPECT_TRUE(scenes.insert(level->SceneName).second) << level->SceneName;
    }
}

TEST_F(ShippedAssetsTest, StagesCoverTheWholeEnergyRangeWithShownTitles) {
    const int count = DataTableHelper::GetWaterLevelCount();
    ASSERT_GE(count, 2);
    // Stages are counted from 1. The first must cost nothing, so that there is a stage for an
    // energy count of 0.
    EXPECT_EQ(DataTableHelper::GetDRWaterLevelByIndex(1)->LevelUpCost, 0);
    // The energy count is kept in 0..15, so a higher cost could never be reached.
    EXPECT_EQ(DataTableHelper::GetDRWaterLevelByIndex(count)->LevelUpCost, 15);
    for (const auto& stage : Table<DRWaterLevel>().GetAllDataRows()) {
        EXPECT_TRUE(GameEntry::Localization().HasRawString(stage->LevelTitle)) << stage->LevelTitle;
        EXPECT_TRUE(IsWebColour(stage->TitleColor)) << stage->TitleColor;
    }
}

// Counted conservatively: the boss is taken to strike every "Boss.AttackDelay" seconds,
// though its own animation adds to that, and the player to attack as fast as allowed.
TEST_F(ShippedAssetsTest, TheBossFightIsWinnableFromTheMiddleStageAndFasterAtTheTop) {
    const ConfigManager& config = GameEntry::Config();
    const float bossHp = static_cast<float>(config.GetInt(ConfigKeys::BossHp));
    const float bossDamage = static_cast<float>(config.GetInt(ConfigKeys::BossAttackNum));
    const float playerDelay = config.GetFloat(ConfigKeys::PlayerAttackDelay);
    const float bossDelay = config.GetFloat(ConfigKeys::BossAttackDelay);
    ASSERT_GT(bossDamage, 0);
    const int count = DataTableHelper::GetWaterLevelCount();
    // Lets the first stage looked at pass the comparison with the one before it.
    float previousFightTime = INFINITY;
    // The middle is rounded up for an odd count: with 5 stages the loop starts at 3, with 4 it
    // starts at 2.
    for (int stage = (count + 1) / 2; stage <= count; ++stage) {
        const DRWaterLevel& row = *DataTableHelper::GetDRWaterLevelByIndex(stage);
        ASSERT_GT(row.Attack, 0) << stage;
        const float attacks = std::ceil(bossHp / static_cast<float>(row.Attack));
        const float hitsToLose = std::ceil(static_cast<float>(row.Hp) / bossDamage);
        // The first attack lands at time 0, so the delay counts once less than the attacks. With
        // 100 boss health and an attack of 30, for example, 4 attacks are needed and take 3
        // delays. The boss's first strike comes only after a delay, so its hits are multiplied in
        // full below.
        const float fightTime = (attacks - 1) * playerDelay;
        EXPECT_LT(fightTime, hitsToLose * bossDelay) << "stage " << stage;
        // Strictly less, so raising a stage's attack is not enough: it must save at least one
        // whole attack over the stage before. It also means that only the last stage can win with
        // a single attack, as no time is shorter than 0.
        EXPECT_LT(fightTime, previousFightTime) << "stage " << stage;
        previousFightTime = fightTime;
    }
}

TEST_F(ShippedAssetsTest, ShopsStartWithOwnedItemsAndPriceTheGoldOnes) {
    EXPECT_EQ(Table<DRShopHat>().GetDataRow(5001)->UnLockType, 1);
    const int weaponType = Table<DRShopWeapon>().GetDataRow(6001)->UnLockType;
    EXPECT_TRUE(weaponType == 1 || weaponType == 2) << weaponType;
    EXPECT_GE(Table<DRShopHat>().Count(), 6u);
    EXPECT_GE(Table<DRShopWeapon>().Count(), 6u);
    // Takes the base type the hat and weapon rows share, so both tables are held to the same rule:
    // a type from 1 to 3, and a price above 0 for type 2.
    auto checkItem = [](const DRShopItem& item) {
        EXPECT_TRUE(item.UnLockType >= 1 && item.UnLockType <= 3) << item.Id();
        if (item.UnLockType == 2) {
            EXPECT_GT(item.UnLockValue, 0) << item.Id();
        }
    };
    for (const auto& hat : Table<DRShopHat>().GetAllDataRows()) {
        checkItem(*hat);
    }
    for (const auto& weapon : Table<DRShopWeapon>().GetAllDataRows()) {
        checkItem(*weapon);
    }
}

TEST_F(ShippedAssetsTest, ThemesHaveWebColoursAndLightFog) {
    ASSERT_GE(Table<DRSceneTheme>().Count(), 3u);
    for (const auto& theme : Table<DRSceneTheme>().GetAllDataRows()) {
        EXPECT_TRUE(IsWebColour(theme->CameraColor)) << theme->Id();
        EXPECT_TRUE(IsWebColour(theme->FogColor)) << theme->Id();
        EXPECT_TRUE(theme->FogDensity > 0 && theme->FogDensity < 0.1f) << theme->Id();
    }
}

TEST_F(ShippedAssetsTest, TheEntitiesALevelShowsHaveReadableAssets) {
    // Root, bubble, and the effects.
    std::vector<int> shown = {4000, 2000, 3001, 3004, 3005, 3006,
                              3007, 3008, 3009, 3010, 3011, 3012};
    // The players' entities come from the table, so a new player row is covered without touching
    // the list above.
    for (const auto& player : Table<DRPlayer>().GetAllDataRows()) {
        shown.push_back(player->EntityId);
    }
    for (int id : shown) {
        // Follows the id the way a show does, from the Entity row to its asset name, then reads
        // that file and parses it as a scene.
        const DREntity* row = Table<DREntity>().GetDataRow(id);
        ASSERT_NE(row, nullptr) << id;
        std::string name = AssetUtility::GetEntityAsset(row->AssetName);
        std::string text, error;
        ASSERT_TRUE(GameEntry::Resource().ReadText(name, text, error)) << error;
        SceneReadResult read = SceneFile::Read(text, name);
        EXPECT_TRUE(read.Document) << read.Error;
    }
}

TEST_F(ShippedAssetsTest, TheDictionaryHoldsEveryTextTheGameAsksFor) {
    const LocalizationManager& dictionary = GameEntry::Localization();
    for (const char* key : {"gold_Noenough", "all_Unlock", "wait_Unlock", "ad_novideo",
                            "dialog_release", "dialog_hold"}) {
        EXPECT_TRUE(dictionary.HasRawString(key)) << key;
    }
    // These texts have a value put into them, so being present is not enough: they must also
    // contain the {0} it replaces.
    for (const char* key : {"home_level", "success_level", "fail_level"}) {
        ASSERT_TRUE(dictionary.HasRawString(key)) << key;
        EXPECT_NE(dictionary.GetString(key).find("{0}"), std::string::npos) << key;
    }
}

// Every row's asset is read through the game's own loader, the way a run would play it.
TEST_F(ShippedAssetsTest, EveryMusicAndSoundRowHasAFileThatPlays) {
    std::vector<std::pair<std::string, std::string>> assets;
    for (const auto& row : Table<DRMusic>().GetAllDataRows()) {
        assets.emplace_back(AssetUtility::GetMusicAsset(row->AssetName), "Music");
    }
    for (const auto& row : Table<DRSound>().GetAllDataRows()) {
        assets.emplace_back(AssetUtility::GetSoundAsset(row->AssetName), "Sound");
    }
    for (const auto& row : Table<DRUISound>().GetAllDataRows()) {
        assets.emplace_back(AssetUtility::GetUISoundAsset(row->AssetName), "UISound");
    }
    // Keeps the test from passing on empty tables, where the loop below would check nothing.
    ASSERT_GE(assets.size(), 3u);
    TestSupport::LogCapture log;
    for (const auto& [asset, group] : assets) {
        // An id of 0 means that the sound did not start. The log is checked as well, so a sound
        // that starts but logs something fails too.
        EXPECT_NE(GameEntry::Sound().PlaySound(asset, group, 1, false), 0) << asset;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
}

}  // namespace
}  // namespace Zandrel
