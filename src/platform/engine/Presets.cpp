/*
 * Keeps an object's tuning values in a flat list of keys and variants, searched front to back. Set
 * overwrites a key it finds, so keys stay unique and Find may stop at the first match. The getters
 * pass Find's result through As, which turns a missing key and a wrong type into the same null.
 */
#include "platform/engine/Presets.h"

namespace Zandrel {

namespace {

template <typename T>
const T* As(const PresetValue* value) {
    return value != nullptr ? std::get_if<T>(value) : nullptr;
}

}  // namespace

void Presets::Set(std::string_view key, PresetValue value) {
    for (auto& [name, existing] : m_values) {
        if (name == key) {
            // The pair keeps its place, so Values still lists keys in the order they were first
            // set.
            existing = std::move(value);
            return;
        }
    }
    m_values.emplace_back(std::string(key), std::move(value));
}

float Presets::GetFloat(std::string_view key, float fallback) const {
    const float* value = As<float>(Find(key));
    return value ? *value : fallback;
}

std::string Presets::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = As<std::string>(Find(key));
    return value ? *value : std::string(fallback);
}

bool Presets::GetBool(std::string_view key, bool fallback) const {
    const bool* value = As<bool>(Find(key));
    return value ? *value : fallback;
}

Vector3 Presets::GetVector3(std::string_view key, Vector3 fallback) const {
    const std::vector<float>* value = As<std::vector<float>>(Find(key));
    if (value == nullptr || value->size() != 3) {
        return fallback;
    }
    return {(*value)[0], (*value)[1], (*value)[2]};
}

const PresetValue* Presets::Find(std::string_view key) const {
    for (const auto& [name, value] : m_values) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

}  // namespace Zandrel
