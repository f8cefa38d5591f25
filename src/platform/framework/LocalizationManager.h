#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Zandrel {

// The texts shown to the player in one language, looked up by key. The dictionary format is
// described in assets/GameMain/Localization/README.md.
class LocalizationManager {
public:
    // Adds the text's entries. On a bad line (also one that is not UTF-8) or a key already held
    // nothing is added and error says "<fileName>:<line>: reason".
    bool LoadDictionary(std::string_view text, std::string_view fileName, std::string& error);

    // The key itself when it is missing, so a form shows what to add.
    std::string GetString(std::string_view key) const;
    bool HasRawString(std::string_view key) const;
    std::optional<std::string> GetRawString(std::string_view key) const;
    size_t Count() const { return m_strings.size(); }
    // True only the first time it is told of a key without an entry, so a missing key is
    // reported once however often it is shown.
    bool IsFirstMiss(std::string_view key);

    const std::string& Language() const { return m_language; }
    void SetLanguage(std::string language) { m_language = std::move(language); }

private:
    std::string m_language = "English";
    std::map<std::string, std::string, std::less<>> m_strings;
    std::set<std::string, std::less<>> m_missed;
};

}  // namespace Zandrel
