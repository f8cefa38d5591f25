#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace Zandrel::PexaSDK {

// Reading the vendor plug-in's answers.
class Util {
public:
    // The answer as a map of members: none, with a warning, unless it is a JSON object.
    static std::optional<Json> DataParse(std::string_view data);
    // A member's value as text: a string as it stands, null as nothing, anything else as JSON.
    static std::string TextOf(const Json& value);
    // A code text read as a decimal integer (an optional minus, then digits, nothing else);
    // none when it is not one or does not fit.
    static std::optional<int> ReadCode(std::string_view text);
};

}  // namespace Zandrel::PexaSDK
