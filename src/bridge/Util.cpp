/*
 * Takes a plug-in answer from raw text to a JSON object, from a member to plain text, and from
 * that text to an integer.
 */
#include "bridge/Util.h"

#include <charconv>

#include "platform/framework/Log.h"

namespace Zandrel::PexaSDK {

std::optional<Json> Util::DataParse(std::string_view data) {
    Debug::Log("get callback data: " + std::string(data));
    std::optional<Json> parsed = ParseJson(data);
    std::optional<Json> map;
    if (parsed && parsed->is_object()) {
        map = std::move(parsed);
    }
    Debug::Log("解析的dic为:" + (map ? DumpJson(*map) : std::string()));
    if (!map) {
        Log::Warning("The video answer is not a JSON object, so it pays nothing: '{0}'", data);
    }
    return map;
}

// A string loses its quotes here, so the members "5" and 5 both give the text 5, which ReadCode
// accepts.
std::string Util::TextOf(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.is_null() ? std::string() : DumpJson(value);
}

std::optional<int> Util::ReadCode(std::string_view text) {
    const char* end = text.data() + text.size();
    int code = 0;
    // Parsing stops at the first character that does not fit, so stop must reach the end: "12a"
    // yields 12 but stops at the a and is refused.
    auto [stop, error] = std::from_chars(text.data(), end, code);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return code;
}

}  // namespace Zandrel::PexaSDK
