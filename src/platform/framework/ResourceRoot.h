#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Zandrel {

// Maps the game's asset names ("Assets/GameMain/...") to files under the assets folder and
// reads them. Names that could reach outside that folder are refused.
class ResourceRoot {
public:
    // assetsDir holds GameMain/.
    explicit ResourceRoot(std::filesystem::path assetsDir);

    const std::filesystem::path& AssetsDir() const { return m_assetsDir; }
    // "Assets/X" maps to assetsDir/X; nothing (and error) for a refused name.
    std::optional<std::filesystem::path> Resolve(std::string_view assetName,
                                                 std::string& error) const;
    // The whole file; error names the file and the reason when it cannot be read (also when it
    // is not a regular file or holds more than MaxReadBytes).
    bool ReadText(std::string_view assetName, std::string& text, std::string& error) const;
    bool Exists(std::string_view assetName) const;

    // For a name taken from data before it goes into an asset path: refuses empty names and
    // segments, "..", a leading "/", backslashes and NULs; why says which.
    static bool IsSafeAssetName(std::string_view part, std::string& why);

private:
    std::filesystem::path m_assetsDir;
};

}  // namespace Zandrel
