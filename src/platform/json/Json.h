#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Zandrel {

// Keeps members in the order they were read or added, so files written back stay familiar.
using Json = nlohmann::ordered_json;

// Usually a handful of levels. Copying, printing and freeing a tree recurse once per level of
// arrays and objects, so deeper text is refused before a tree is built.
inline constexpr int MaxJsonDepth = 256;

// Never throws; on failure fills *error (when given) with the reason and its position. Text
// whose arrays and objects nest deeper than MaxJsonDepth is refused.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
// ParseJson for a file's text: on failure error is "FILE: not valid JSON: reason".
std::optional<Json> ParseJsonFile(std::string_view text, std::string_view fileName,
                                  std::string& error);

// The name of the first member of object that is not among known; nullptr when all are known.
const std::string* UnknownMember(const Json& object, std::initializer_list<std::string_view> known);

// Compact text without spaces. Invalid UTF-8 in strings is replaced instead of throwing.
std::string DumpJson(const Json& value);
// One member or element per line, indented, for files people may read.
std::string DumpJsonPretty(const Json& value);

// Typed member reads that never throw: false, and out unchanged, when obj is not an object, the
// member is missing or it has another type (or an int does not fit).
bool ReadBool(const Json& obj, std::string_view member, bool& out);
bool ReadInt(const Json& obj, std::string_view member, int& out);
bool ReadFloat(const Json& obj, std::string_view member, float& out);
bool ReadString(const Json& obj, std::string_view member, std::string& out);

}  // namespace Zandrel
