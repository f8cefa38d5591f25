#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zandrel {

// The framework's settings: named values kept as text, in one JSON file that is replaced
// whole on every write so a crash never leaves it half written.
class SettingStore {
public:
    // Usually a few kilobytes; a larger file is not ours and is moved aside like a broken one.
    static constexpr size_t MaxFileBytes = 4 * 1024 * 1024;

    explicit SettingStore(std::filesystem::path file);

    // A temporary file of a write (see ReplaceFile) older than this was left by a killed one.
    static constexpr std::chrono::hours AbandonedAfter{1};

    // Replaces the values by the file's. A missing file is a first start (empty, true). A file
    // that cannot be read (also anything but a regular file of at most MaxFileBytes) is moved
    // aside to "<file>.corrupt-<UTC time>"; then empty and false. Temporary files of writes
    // killed long ago are removed first.
    bool Load();
    // Tells at once, with a warning naming the file and the reason, when the file cannot be
    // written (its folder cannot be made, is a file, is read-only), so the player learns that
    // progress will not be kept before any is lost. False then, and the failed writes that
    // follow add no message of their own.
    bool CheckCanSave();
    // Writes now. On failure logs an error (the first of a failing streak), keeps everything and
    // returns false.
    bool Save();
    // Writes only when something changed since the last successful write; meant to be called at
    // the end of every frame. False only when a needed write failed.
    bool SaveIfChanged();

    bool HasSetting(std::string_view name) const;
    // True when the setting was there.
    bool RemoveSetting(std::string_view name);
    void RemoveAllSettings();
    size_t Count() const { return m_settings.size(); }
    // In the order the settings were first set.
    std::vector<std::string> GetAllSettingNames() const;

    // A stored value that does not read as the asked type gives the default and a warning.
    bool GetBool(std::string_view name, bool defaultValue) const;
    void SetBool(std::string_view name, bool value);
    int GetInt(std::string_view name, int defaultValue) const;
    void SetInt(std::string_view name, int value);
    float GetFloat(std::string_view name, float defaultValue) const;
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name, std::string_view defaultValue) const;
    void SetString(std::string_view name, std::string_view value);

    const std::filesystem::path& File() const { return m_file; }
    // Why the values are not on disk: the reason of the last write (or of CheckCanSave) when it
    // failed; none once a write has succeeded.
    const std::optional<std::string>& SaveError() const { return m_saveError; }
    // How many writes have succeeded; storage that must be flushed after a write (a browser's)
    // is flushed when this grows.
    uint64_t Writes() const { return m_writes; }

private:
    struct Setting {
        std::string name;
        std::string value;
    };

    const std::string* Find(std::string_view name) const;
    void SetText(std::string_view name, std::string text);
    void WarnNotA(std::string_view name, const std::string& value, const char* type) const;
    bool ReadSettingsFile(std::string& error);
    void RemoveAbandonedTemporaryFiles() const;
    void SetAside(const std::string& reason);

    std::filesystem::path m_file;
    std::vector<Setting> m_settings;
    bool m_changed = false;
    uint64_t m_writes = 0;
    // A write fails every frame until the cause goes away; only the first failure is logged.
    std::optional<std::string> m_saveError;
};

}  // namespace Zandrel
