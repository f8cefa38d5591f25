#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Zandrel {

// The game's fixed settings, read from tab-separated config files.
class ConfigManager {
public:
    // Adds the text's entries: four cells a line, cell 1 the key, cell 3 the value. On a bad
    // line or a key already held nothing is added and error names the file and line.
    bool LoadConfig(std::string_view text, std::string_view fileName, std::string& error);

    bool HasConfig(std::string_view key) const;
    // A missing key, or a value that is not of the asked type ("three" or "1e999" as an int),
    // logs an error and gives false, 0 or "".
    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    // The text without logging, for tools that probe keys.
    std::optional<std::string> GetText(std::string_view key) const;
    // "<fileName>:<line>" of the key's line, for messages; empty when the key is not held.
    std::string GetLocation(std::string_view key) const;
    size_t Count() const { return m_configs.size(); }

private:
    // The text in each form it reads as.
    struct Value {
        std::optional<bool> Bool;
        std::optional<int> Int;
        std::optional<float> Float;
        std::string Text;
        std::string Location;
    };
    static Value MakeValue(std::string_view text, std::string location);
    // Logs the missing key.
    const Value* Find(std::string_view key) const;
    // The form, or the empty value after logging that the text is not what.
    template <typename T>
    T Typed(std::string_view key, std::optional<T> Value::*form, std::string_view what) const;

    // Looked up by a string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Configs = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    // Hashed: the game asks for keys while it plays, and a tree would compare a key at each level.
    Configs m_configs;
};

}  // namespace Zandrel
