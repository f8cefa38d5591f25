/*
 * Settings live in memory as name and text pairs, and the typed getters and setters convert on the
 * way out and in. Setters go through SetText, which raises m_changed only for a real difference,
 * and SaveIfChanged writes the whole set when that flag is up. Load belongs before the first use,
 * since it discards whatever is in memory. CheckCanSave and Save share m_saveError, whose presence
 * marks a failing streak and keeps later failures out of the log.
 */
#include "platform/framework/SettingStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <system_error>

#include "platform/framework/FileUtility.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/json/Json.h"

namespace Zandrel {

namespace fs = std::filesystem;

namespace {

template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    // The number must fill the whole text: "12" passes, while "12px" stops early and " 12" or
    // "+12" does not parse. A value out of range, such as "99999999999" for an int, is an error as
    // well.
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && last == end && !text.empty();
}

}  // namespace

SettingStore::SettingStore(fs::path file) : m_file(std::move(file)) {}

bool SettingStore::Load() {
    m_settings.clear();
    m_changed = false;
    RemoveAbandonedTemporaryFiles();
    std::error_code ec;
    // The link itself is examined, not its target, so a link to a missing file is not taken for a
    // first start. When the status can not be determined, the read below decides.
    if (fs::symlink_status(m_file, ec).type() == fs::file_type::not_found) {
        return true;
    }
    std::string error;
    if (ReadSettingsFile(error)) {
        return true;
    }
    // Reading may stop halfway: {"a":"1","b":2} can leave "a" stored before "b" is refused.
    // Clearing again keeps part of a broken file from being used.
    m_settings.clear();
    SetAside(error);
    return false;
}

bool SettingStore::ReadSettingsFile(std::string& error) {
    std::string text;
    if (!ReadWholeFile(m_file, text, error, MaxFileBytes)) {
        return false;
    }
    std::optional<Json> json = ParseJson(text, &error);
    if (!json) {
        return false;
    }
    if (!json->is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [name, value] : json->items()) {
        // Numbers and booleans are stored as text too, so a bare 3 instead of "3" makes the whole
        // file unreadable.
        if (!value.is_string()) {
            error = Format("setting {0} is not a string", name);
            return false;
        }
        // Added directly instead of through SetText, so m_changed stays false and loading alone
        // causes no write.
        m_settings.push_back({name, value.get<std::string>()});
    }
    return true;
}

// A write takes milliseconds, so a temporary file untouched for long is what a killed write left.
// Its age, not its writer's process id, tells: other machines may share the folder.
void SettingStore::RemoveAbandonedTemporaryFiles() const {
    const std::string prefix = m_file.filename().string() + ".tmp-";
    // A bare file name has an empty parent path, which can not be listed; "." names the same
    // folder.
    const fs::path folder = m_file.has_parent_path() ? m_file.parent_path() : fs::path(".");
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    // If the folder can not be opened, the iterator starts at its end and the loop does nothing,
    // so a first start without a folder passes.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code entryError;
        if (entry.path().filename().string().starts_with(prefix) &&
            entry.is_regular_file(entryError) &&
            now - entry.last_write_time(entryError) > AbandonedAfter) {
            fs::remove(entry.path(), entryError);
        }
    }
}

// Never deletes an unreadable file: someone may want to look at it or repair it.
void SettingStore::SetAside(const std::string& reason) {
    fs::path aside = FreeSiblingName(m_file, ".corrupt-" + UtcTimestamp());
    std::error_code ec;
    fs::rename(m_file, aside, ec);
    // The file then stays in place, and Load still returns false with no settings.
    if (ec) {
        Log::Error("Settings file {0} is unreadable ({1}) and could not be moved aside to {2}: {3}",
                   m_file.string(), reason, aside.string(), ec.message());
        return;
    }
    Log::Warning("Settings file {0} is unreadable ({1}); moved it to {2} and started with defaults",
                 m_file.string(), reason, aside.string());
}

bool SettingStore::CheckCanSave() {
    std::string error;
    if (CanReplaceFile(m_file, error)) {
        return true;
    }
    Log::Warning("Progress cannot be saved to {0}: {1}; the game goes on without saving",
                 m_file.string(), error);
    m_saveError = error;
    return false;
}

bool SettingStore::Save() {
    Json json = Json::object();
    for (const Setting& setting : m_settings) {
        json[setting.name] = setting.value;
    }
    std::string error;
    if (!ReplaceFile(m_file, DumpJsonPretty(json) + "\n", error)) {
        // Tested before m_saveError is assigned below; the other way round, even the first failure
        // would go unlogged. m_changed is left alone, so SaveIfChanged tries again on its next
        // call if a change was waiting.
        if (!m_saveError) {
            Log::Error("Could not save settings to {0}: {1}; what was saved there before is kept",
                       m_file.string(), error);
        }
        m_saveError = error;
        return false;
    }
    // Ends the streak, so a later failure is logged again.
    m_saveError.reset();
    m_changed = false;
    ++m_writes;
    return true;
}

bool SettingStore::SaveIfChanged() {
    return !m_changed || Save();
}

bool SettingStore::HasSetting(std::string_view name) const {
    return Find(name) != nullptr;
}

bool SettingStore::RemoveSetting(std::string_view name) {
    size_t removed =
        std::erase_if(m_settings, [&](const Setting& setting) { return setting.name == name; });
    // Keeps an earlier unsaved change: removing a name that is not there must not lower the flag.
    m_changed = m_changed || removed > 0;
    return removed > 0;
}

void SettingStore::RemoveAllSettings() {
    // Has to come before the clear, after which the list would look empty whatever it held.
    // Clearing an empty store needs no write.
    m_changed = m_changed || !m_settings.empty();
    m_settings.clear();
}

std::vector<std::string> SettingStore::GetAllSettingNames() const {
    std::vector<std::string> names;
    names.reserve(m_settings.size());
    for (const Setting& setting : m_settings) {
        names.push_back(setting.name);
    }
    return names;
}

bool SettingStore::GetBool(std::string_view name, bool defaultValue) const {
    const std::string* text = Find(name);
    if (!text) {
        return defaultValue;
    }
    // Only these exact spellings count; "True" or "1" gives the warning and the default.
    if (*text == "true" || *text == "false") {
        return *text == "true";
    }
    WarnNotA(name, *text, "bool");
    return defaultValue;
}

void SettingStore::SetBool(std::string_view name, bool value) {
    SetText(name, value ? "true" : "false");
}

int SettingStore::GetInt(std::string_view name, int defaultValue) const {
    const std::string* text = Find(name);
    int value = 0;
    if (!text) {
        return defaultValue;
    }
    // "2.5" is refused here because parsing stops at the point, though GetFloat would accept it.
    if (ParseWhole(*text, value)) {
        return value;
    }
    WarnNotA(name, *text, "int");
    return defaultValue;
}

void SettingStore::SetInt(std::string_view name, int value) {
    SetText(name, std::to_string(value));
}

float SettingStore::GetFloat(std::string_view name, float defaultValue) const {
    const std::string* text = Find(name);
    float value = 0;
    if (!text) {
        return defaultValue;
    }
    if (ParseWhole(*text, value)) {
        return value;
    }
    WarnNotA(name, *text, "float");
    return defaultValue;
}

void SettingStore::SetFloat(std::string_view name, float value) {
    SetText(name, FloatText(value));
}

std::string SettingStore::GetString(std::string_view name, std::string_view defaultValue) const {
    const std::string* text = Find(name);
    // Any stored value is valid text, so nothing is warned about: after SetInt with 7, this
    // returns "7".
    return text ? *text : std::string(defaultValue);
}

void SettingStore::SetString(std::string_view name, std::string_view value) {
    SetText(name, std::string(value));
}

const std::string* SettingStore::Find(std::string_view name) const {
    auto it = std::find_if(m_settings.begin(), m_settings.end(),
                           [&](const Setting& setting) { return setting.name == name; });
    // Points into m_settings, so it must not be kept across a call that adds or removes settings.
    return it == m_settings.end() ? nullptr : &it->value;
}

void SettingStore::SetText(std::string_view name, std::string text) {
    auto it = std::find_if(m_settings.begin(), m_settings.end(),
                           [&](const Setting& setting) { return setting.name == name; });
    // A new name goes to the end, while a known one keeps its place, which preserves the order
    // GetAllSettingNames reports. Setting "true" over "true" changes nothing, so code may set the
    // same value every frame without causing a write.
    if (it == m_settings.end()) {
        m_settings.push_back({std::string(name), std::move(text)});
        m_changed = true;
    } else if (it->value != text) {
        it->value = std::move(text);
        m_changed = true;
    }
}

void SettingStore::WarnNotA(std::string_view name, const std::string& value,
                            const char* type) const {
    Log::Warning("Setting {0} has value \"{1}\", which is not a {2}; using the default", name,
                 value, type);
}

}  // namespace Zandrel
