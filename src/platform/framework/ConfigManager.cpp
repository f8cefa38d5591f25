/*
 * Keeps config entries as a map from key to a value that is parsed once, at load time. LoadConfig
 * splits the text into lines and cells, fills a copy of the map and moves it into place only when
 * every line was good. The bool, int and float getters go through Typed and Find, which log
 * problems and fall back to an empty value; GetText, GetLocation and HasConfig look in the map
 * directly and stay silent.
 */
#include "platform/framework/ConfigManager.h"

#include "platform/framework/DataRowReaders.h"
#include "platform/framework/DataTableLoader.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/text/Utf8.h"

namespace Zandrel {

namespace {

// Cells 0 and 2 are never read but must be present. A blank line between entries splits into one
// empty cell, so it fails the whole load.
constexpr size_t ConfigCellCount = 4;

}  // namespace

ConfigManager::Value ConfigManager::MakeValue(std::string_view text, std::string location) {
    // "1" reads as an int and a float but not as a bool; "True" reads only as a bool.
    return {ParseBool(text), ParseInt(text), ParseFloat(text), std::string(text),
            std::move(location)};
}

bool ConfigManager::LoadConfig(std::string_view text, std::string_view fileName,
                               std::string& error) {
    // Starting from the held entries makes a key repeated from an earlier load fail like one
    // repeated in this text. A failed load leaves m_configs as it was.
    Configs loaded = m_configs;
    for (const DataLine& line : SplitDataLines(text)) {
        std::vector<std::string_view> cells = SplitCells(line.Text);
        if (cells.size() != ConfigCellCount) {
            Log::Warning("Can not parse config line string '{0}' which column count is invalid.",
                         PrintableText(line.Text));
            error = Format("{0}:{1}: expected {2} cells, found {3}", fileName, line.Number,
                           ConfigCellCount, cells.size());
            return false;
        }
        std::string_view key = cells[1];
        Value value = MakeValue(cells[3], Format("{0}:{1}", fileName, line.Number));
        if (key.empty() || !loaded.emplace(std::string(key), std::move(value)).second) {
            Log::Warning(
                "Can not add config with config name '{0}' which may be invalid or "
                "duplicate.",
                PrintableText(key));
            error = Format("{0}:{1}: config name '{2}' is empty or already held", fileName,
                           line.Number, PrintableText(key));
            return false;
        }
    }
    m_configs = std::move(loaded);
    return true;
}

bool ConfigManager::HasConfig(std::string_view key) const {
    return m_configs.contains(key);
}

// The pointer leads into m_configs, so it must not be kept across a LoadConfig that replaces the
// map.
const ConfigManager::Value* ConfigManager::Find(std::string_view key) const {
    auto it = m_configs.find(key);
    if (it == m_configs.end()) {
        Log::Error("Config name '{0}' is not exist.", key);
        return nullptr;
    }
    return &it->second;
}

template <typename T>
T ConfigManager::Typed(std::string_view key, std::optional<T> Value::*form,
                       std::string_view what) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        return T{};
    }
    // The member pointer picks which optional to test; it is empty when the text did not parse as
    // that type at load.
    if (!(value->*form)) {
        Log::Error("Config '{0}' ({1}) is '{2}', which is not {3}.", key, value->Location,
                   value->Text, what);
        return T{};
    }
    return *(value->*form);
}

bool ConfigManager::GetBool(std::string_view key) const {
    return Typed(key, &Value::Bool, "True or False");
}

int ConfigManager::GetInt(std::string_view key) const {
    return Typed(key, &Value::Int, "an integer");
}

float ConfigManager::GetFloat(std::string_view key) const {
    return Typed(key, &Value::Float, "a number");
}

std::string ConfigManager::GetString(std::string_view key) const {
    const Value* value = Find(key);
    return value ? value->Text : std::string();
}

std::string ConfigManager::GetLocation(std::string_view key) const {
    // Not through Find, which would log an error for a missing key.
    auto it = m_configs.find(key);
    return it == m_configs.end() ? std::string() : it->second.Location;
}

std::optional<std::string> ConfigManager::GetText(std::string_view key) const {
    auto it = m_configs.find(key);
    if (it == m_configs.end()) {
        return std::nullopt;
    }
    return it->second.Text;
}

}  // namespace Zandrel
