/*
 * Strips a marker from a scene object's name and parses the remainder strictly, so a misnamed
 * object is logged instead of yielding half a number.
 */
#include "items/NumberInName.h"

#include <charconv>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// The marker must not be empty: an empty one matches everywhere without advancing, and the loop
// would never end. NumberInName turns it away first.
std::string WithoutMarker(std::string_view name, std::string_view marker) {
    std::string rest;
    for (size_t at = 0; at < name.size();) {
        if (name.substr(at, marker.size()) == marker) {
            at += marker.size();
        } else {
            rest += name[at++];
        }
    }
    return rest;
}

std::optional<int> ReadDecimal(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "2b" and "1 2" fail on the end check, a value too large
    // for int on the error. "-3" is accepted.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int> NumberInName(const GameObject& object, std::string_view marker) {
    const std::string& name = object.Name();
    if (marker.empty() || name.find(marker) == std::string::npos) {
        return std::nullopt;
    }
    std::optional<int> number = ReadDecimal(WithoutMarker(name, marker));
    if (!number) {
        Log::Warning("The scene object '{0}' has no decimal number beside '{1}' in its name.", name,
                     marker);
    }
    return number;
}

}  // namespace Zandrel
