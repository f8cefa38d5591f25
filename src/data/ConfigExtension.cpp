/*
 * Reads list values from the config store in two layers: the key's text is cut into pieces, and
 * the integer reader builds on that and converts them one by one. A missing key and a bad integer
 * both come back as nothing; the logged error tells them apart.
 */
#include "data/ConfigExtension.h"

#include <algorithm>

#include "platform/framework/ConfigManager.h"
#include "platform/framework/DataRowReaders.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

bool IsSeparator(char c) {
    const auto& separators = ConfigExtension::ConfigSplitSeparators;
    return std::find(separators.begin(), separators.end(), c) != separators.end();
}

std::vector<std::string> Split(std::string_view text) {
    // Starts with one piece, so there is always one more piece than there are separators: "1,,2"
    // gives "1", "" and "2", and an empty text gives a single empty piece, not an empty list.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (IsSeparator(c)) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    return pieces;
}

}  // namespace

std::optional<std::vector<std::string>> ConfigExtension::GetStringArray(const ConfigManager& config,
                                                                        std::string_view key) {
    std::optional<std::string> text = config.GetText(key);
    if (!text) {
        return std::nullopt;
    }
    return Split(*text);
}

std::optional<std::vector<int>> ConfigExtension::GetIntArray(const ConfigManager& config,
                                                             std::string_view key) {
    std::optional<std::vector<std::string>> pieces = GetStringArray(config, key);
    if (!pieces) {
        return std::nullopt;
    }
    std::vector<int> values;
    for (const std::string& piece : *pieces) {
        std::optional<int> value = ParseInt(piece);
        if (!value) {
            Log::Error("Config '{0}' holds '{1}', which is not an integer.", key, piece);
            // Drops the values read so far: "1,x,3" gives nothing, not a list holding 1, so a
            // caller never takes a shortened list for the whole one.
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

}  // namespace Zandrel
