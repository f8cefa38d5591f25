#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

class ConfigManager;

// List values over the config store: a key's text split at every separator, pieces untrimmed.
class ConfigExtension {
public:
    static constexpr std::array<char, 1> ConfigSplitSeparators = {','};

    // Nothing when the store has no text for the key.
    static std::optional<std::vector<std::string>> GetStringArray(const ConfigManager& config,
                                                                  std::string_view key);
    // Nothing when the store has no text for the key, or (with an error naming the key) when
    // a piece is not a decimal integer.
    static std::optional<std::vector<int>> GetIntArray(const ConfigManager& config,
                                                       std::string_view key);
};

}  // namespace Zandrel
