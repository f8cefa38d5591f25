#pragma once

#include <string>
#include <string_view>

namespace Zandrel::AssetUtility {

// The asset names the game asks the resource root for. fromBytes picks the binary file
// (".bytes") over the text one (".txt").
std::string GetDataTableAsset(std::string_view name, bool fromBytes);
std::string GetConfigAsset(std::string_view name, bool fromBytes);
std::string GetDictionaryAsset(std::string_view language, std::string_view name, bool fromBytes);
std::string GetSceneAsset(std::string_view name);
std::string GetEntityAsset(std::string_view name);
std::string GetUISpriteAsset(std::string_view name);
std::string GetUIFormAsset(std::string_view name);
std::string GetMusicAsset(std::string_view name);
std::string GetSoundAsset(std::string_view name);
std::string GetUISoundAsset(std::string_view name);
// Lists the files that may hold the font (see FontManager).
std::string GetFontAsset(std::string_view name);

}  // namespace Zandrel::AssetUtility
