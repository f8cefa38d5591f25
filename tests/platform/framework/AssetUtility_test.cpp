/*
 * Pins the path built for each kind of game asset: a folder under Assets/GameMain, the given name
 * and the extension of that kind. For data tables, configs and dictionaries the flag picks the
 * extension, false giving .txt and true giving .bytes. A dictionary also takes a language, which
 * becomes a folder above Dictionaries.
 */
#include "platform/framework/AssetUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace Zandrel {
namespace {

TEST(AssetUtilityTest, BuildsTheGameAssetNames) {
    const std::pair<std::string, std::string> cases[] = {
        {AssetUtility::GetDataTableAsset("Level", false), "Assets/GameMain/DataTables/Level.txt"},
        {AssetUtility::GetDataTableAsset("Level", true), "Assets/GameMain/DataTables/Level.bytes"},
        {AssetUtility::GetConfigAsset("Default", false), "Assets/GameMain/Configs/Default.txt"},
        {AssetUtility::GetConfigAsset("Default", true), "Assets/GameMain/Configs/Default.bytes"},
        {AssetUtility::GetDictionaryAsset("English", "Default", false),
         "Assets/GameMain/Localization/English/Dictionaries/Default.txt"},
        {AssetUtility::GetDictionaryAsset("German", "Menu", true),
         "Assets/GameMain/Localization/German/Dictionaries/Menu.bytes"},
        {AssetUtility::GetSceneAsset("Level1"), "Assets/GameMain/Scenes/Level1.scene"},
        {AssetUtility::GetEntityAsset("Player"), "Assets/GameMain/Entities/Player.entity"},
        {AssetUtility::GetUISpriteAsset("Star"), "Assets/GameMain/UI/UISprites/Star.png"},
        {AssetUtility::GetUIFormAsset("Menu"), "Assets/GameMain/UI/UIForms/Menu.form"},
        {AssetUtility::GetMusicAsset("Theme"), "Assets/GameMain/Music/Theme.wav"},
        {AssetUtility::GetSoundAsset("Jump"), "Assets/GameMain/Sounds/Jump.wav"},
        {AssetUtility::GetUISoundAsset("Click"), "Assets/GameMain/UISounds/Click.wav"},
    };
    // The comparison is exact, so a changed folder, letter case or extension fails. EXPECT_EQ does
    // not stop the loop, so one run shows all the wrong paths.
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(name, expected);
    }
}

}  // namespace
}  // namespace Zandrel
