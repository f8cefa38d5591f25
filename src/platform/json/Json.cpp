/*
 * Parses JSON text into values, writes them back as text and reads typed members. Text is scanned
 * for its nesting depth before the parser sees it, and parse failures come back as an empty
 * optional with a message, not as an exception. The Read functions share one contract: they return
 * false and leave out untouched when the value is not an object, the member is missing, or its
 * type or range does not fit. A caller can thus set a default first and ignore the result.
 */
#include "platform/json/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/Utf8.h"

namespace Zandrel {

namespace {

// The parser's message quotes the token it stopped at, which may be long and not UTF-8.
constexpr size_t MaxErrorBytes = 400;

// A member that is present but null is found here; it is the type checks of the Read functions
// that turn it down.
const Json* FindMember(const Json& obj, std::string_view member) {
    if (!obj.is_object()) {
        return nullptr;
    }
    auto it = obj.find(std::string(member));
    return it == obj.end() ? nullptr : &*it;
}

// Where the nesting first goes past MaxJsonDepth, if it does; brackets inside strings do not
// count. Text that is not JSON may be miscounted, but the parser refuses it anyway.
std::optional<size_t> TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // an escaped quote does not end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Exactly MaxJsonDepth open brackets pass; the position returned is that of the first
            // one beyond.
            if (++depth > MaxJsonDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Line and column count from 1, the column in bytes. For a bracket at index 4 whose only earlier
// newline is at index 1, the line is 2 and the column 4 - 1 = 3.
std::string TooDeepError(std::string_view text, size_t at) {
    const std::string_view before = text.substr(0, at);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    return "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
           ": arrays and objects nest deeper than " + std::to_string(MaxJsonDepth) + " levels";
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // Checked before any tree is built, so code that walks a parsed value recursively goes no
    // deeper than MaxJsonDepth.
    if (std::optional<size_t> at = TooDeepAt(text)) {
        if (error) {
            *error = TooDeepError(text, *at);
        }
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) {
            *error = PrintableText(e.what(), MaxErrorBytes);
        }
        return std::nullopt;
    }
}

std::optional<Json> ParseJsonFile(std::string_view text, std::string_view fileName,
                                  std::string& error) {
    std::string parseError;
    std::optional<Json> root = ParseJson(text, &parseError);
    if (!root) {
        error = std::string(fileName) + ": not valid JSON: " + parseError;
    }
    return root;
}

const std::string* UnknownMember(const Json& object,
                                 std::initializer_list<std::string_view> known) {
    if (!object.is_object()) {
        return nullptr;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            // Points at the key inside object, so it is good only while object lives and keeps
            // that member. Just the first unknown key is reported.
            return &it.key();
        }
    }
    return nullptr;
}

std::string DumpJson(const Json& value) {
    // Everything goes on one line. Bytes that are not UTF-8 are written as the replacement
    // character; the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpJsonPretty(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool ReadBool(const Json& obj, std::string_view member, bool& out) {
    const Json* value = FindMember(obj, member);
    if (!value || !value->is_boolean()) {
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ReadInt(const Json& obj, std::string_view member, int& out) {
    const Json* value = FindMember(obj, member);
    if (!value) {
        return false;
    }
    // Unsigned values go first because is_number_integer is true for them too. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (value->is_number_unsigned()) {
        auto number = value->get<Json::number_unsigned_t>();
        if (number > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    // A number written with a fraction or exponent, such as 3.0, is a float and is refused.
    if (!value->is_number_integer()) {
        return false;
    }
    auto number = value->get<Json::number_integer_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool ReadFloat(const Json& obj, std::string_view member, float& out) {
    const Json* value = FindMember(obj, member);
    // Integers are accepted here as well, so 1 and 1.0 both read as 1.
    if (!value || !value->is_number()) {
        return false;
    }
    float number = value->get<float>();
    // A double beyond float range would silently become infinity.
    if (!std::isfinite(number)) {
        return false;
    }
    out = number;
    return true;
}

bool ReadString(const Json& obj, std::string_view member, std::string& out) {
    const Json* value = FindMember(obj, member);
    if (!value || !value->is_string()) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

}  // namespace Zandrel
