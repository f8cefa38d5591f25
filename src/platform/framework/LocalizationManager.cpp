/*
 * Parses dictionaries of tab-separated keys and texts and answers lookups by key. LoadDictionary
 * splits the text into lines, and AddEntry checks each entry and unescapes its value into a copy
 * of the held strings. The lookups differ in what they give for a missing key: the key itself, an
 * empty optional or false.
 */
#include "platform/framework/LocalizationManager.h"

#include "platform/framework/DataTableLoader.h"
#include "platform/framework/Format.h"
#include "platform/text/Utf8.h"

namespace Zandrel {

namespace {

// Turns "\n", "\t" and "\\" into their characters; false (and why) for any other escape.
bool Unescape(std::string_view raw, std::string& value, std::string& why) {
    value.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            value += raw[i];
            continue;
        }
        // Steps onto the escaped character and so consumes it with the backslash: two backslashes
        // followed by n give one backslash and an n, not a line break.
        if (++i == raw.size()) {
            why = "the value ends in a lone backslash";
            return false;
        }
        switch (raw[i]) {
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case '\\':
                value += '\\';
                break;
            default:
                why = Format("unknown escape '\\{0}'", std::string_view(&raw[i], 1));
                return false;
        }
    }
    return true;
}

// Reads "key<TAB>value" into the dictionary; false (and why) when the line is not an entry.
bool AddEntry(std::string_view line, std::map<std::string, std::string, std::less<>>& strings,
              std::string& why) {
    // Only the first tab separates; later ones belong to the value.
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        why = "the line has no tab between key and value";
        return false;
    }
    std::string_view key = line.substr(0, tab);
    if (key.empty()) {
        why = "the key is empty";
        return false;
    }
    // Texts are drawn and keys are written in messages; neither may be bytes of no character.
    if (!IsValidUtf8(line)) {
        why = Format("the line is not UTF-8: '{0}'", PrintableText(line));
        return false;
    }
    // The map holds earlier dictionaries as well as the earlier lines of this one, so a repeat of
    // either is refused.
    if (strings.contains(key)) {
        why = Format("the key '{0}' is already held", key);
        return false;
    }
    std::string value;
    if (!Unescape(line.substr(tab + 1), value, why)) {
        return false;
    }
    strings.emplace(std::string(key), std::move(value));
    return true;
}

}  // namespace

bool LocalizationManager::LoadDictionary(std::string_view text, std::string_view fileName,
                                         std::string& error) {
    std::map<std::string, std::string, std::less<>> loaded = m_strings;
    for (const DataLine& line : SplitDataLines(text)) {
        if (line.Text.empty()) {
            continue;
        }
        std::string why;
        if (!AddEntry(line.Text, loaded, why)) {
            error = Format("{0}:{1}: {2}", fileName, line.Number, why);
            return false;
        }
    }
    m_strings = std::move(loaded);
    return true;
}

// Returns a copy, so the result stays valid when a later load replaces the map.
std::string LocalizationManager::GetString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? std::string(key) : it->second;
}

// The held strings are asked first, so a key with an entry is not recorded as missed. For a
// missing key, emplace reports true on the first call and false on the next, when the set already
// has it.
bool LocalizationManager::IsFirstMiss(std::string_view key) {
    return !m_strings.contains(key) && m_missed.emplace(key).second;
}

bool LocalizationManager::HasRawString(std::string_view key) const {
    return m_strings.contains(key);
}

// Unlike GetString, this tells a missing key from one whose text is empty or equals the key.
std::optional<std::string> LocalizationManager::GetRawString(std::string_view key) const {
    auto it = m_strings.find(key);
    if (it == m_strings.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace Zandrel
