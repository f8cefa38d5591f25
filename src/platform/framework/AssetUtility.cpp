/*
 * Builds asset names by putting the caller's name into a fixed pattern for each kind of asset. The
 * functions only compose strings: they keep no state and do not look whether a file exists. Data
 * tables, configs and dictionaries take their extension from TextOrBytes, while the other kinds
 * have one fixed extension.
 */
#include "platform/framework/AssetUtility.h"

#include "platform/framework/Format.h"

namespace Zandrel::AssetUtility {

namespace {

// Gives the extension without its dot, since the patterns already hold one.
const char* TextOrBytes(bool fromBytes) {
    return fromBytes ? "bytes" : "txt";
}

}  // namespace

std::string GetDataTableAsset(std::string_view name, bool fromBytes) {
    return Format("Assets/GameMain/DataTables/{0}.{1}", name, TextOrBytes(fromBytes));
}

std::string GetConfigAsset(std::string_view name, bool fromBytes) {
    return Format("Assets/GameMain/Configs/{0}.{1}", name, TextOrBytes(fromBytes));
}

std::string GetDictionaryAsset(std::string_view language, std::string_view name, bool fromBytes) {
    // For example "English", "Default" and false give
    // Assets/GameMain/Localization/English/Dictionaries/Default.txt.
    return Format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.{2}", language, name,
                  TextOrBytes(fromBytes));
}

// The name comes without an extension: "Menu" gives Assets/GameMain/Scenes/Menu.scene.
std::string GetSceneAsset(std::string_view name) {
    return Format("Assets/GameMain/Scenes/{0}.scene", name);
}

std::string GetEntityAsset(std::string_view name) {
    return Format("Assets/GameMain/Entities/{0}.entity", name);
}

std::string GetUISpriteAsset(std::string_view name) {
    return Format("Assets/GameMain/UI/UISprites/{0}.png", name);
}

std::string GetUIFormAsset(std::string_view name) {
    return Format("Assets/GameMain/UI/UIForms/{0}.form", name);
}

std::string GetMusicAsset(std::string_view name) {
    return Format("Assets/GameMain/Music/{0}.wav", name);
}

std::string GetSoundAsset(std::string_view name) {
    return Format("Assets/GameMain/Sounds/{0}.wav", name);
}

std::string GetUISoundAsset(std::string_view name) {
    return Format("Assets/GameMain/UISounds/{0}.wav", name);
}

std::string GetFontAsset(std::string_view name) {
    return Format("Assets/GameMain/Fonts/{0}.font", name);
}

}  // namespace Zandrel::AssetUtility
