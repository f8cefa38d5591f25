/*
 * Picks the folder for the game's files by trying the environment values in turn; it only builds
 * the path and creates nothing on disk.
 */
#include "platform/framework/DataDirectory.h"

#include <cstdlib>

#include "platform/framework/Log.h"

namespace Zandrel {

std::filesystem::path DefaultDataDirectory() {
    return DataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DataDirectoryFrom(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "zandrel";
    }
    // An empty HOME counts as unset, like an empty XDG_DATA_HOME.
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "zandrel";
    }
    // Relative, so the folder depends on the directory the process runs in.
    std::filesystem::path fallback = "./zandrel-data";
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping game data in {0}",
                 fallback.string());
    return fallback;
}

}  // namespace Zandrel
