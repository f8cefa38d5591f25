#pragma once

#include <filesystem>

namespace Zandrel {

inline constexpr const char* SettingsFileName = "settings.json";

// Where the game keeps its files for this user, from the environment.
std::filesystem::path DefaultDataDirectory();

// The same choice from given XDG_DATA_HOME and HOME values (either may be null):
// XDG_DATA_HOME/zandrel when it is absolute, else HOME/.local/share/zandrel, else ./zandrel-data.
std::filesystem::path DataDirectoryFrom(const char* xdgDataHome, const char* home);

}  // namespace Zandrel
