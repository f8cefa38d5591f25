#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// One tuning value a level author sets on an object.
using PresetValue = std::variant<float, std::string, bool, std::vector<float>>;
// In the order they were written.
using PresetList = std::vector<std::pair<std::string, PresetValue>>;

// The tuning values item and camera code read off their scene object. A getter gives the
// fallback when the key is missing or holds another type.
class Presets : public Behaviour {
public:
    // Replaces the value of a key already set.
    void Set(std::string_view key, PresetValue value);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const PresetList& Values() const { return m_values; }
    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<Presets>(*this); }

    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    // Only an array of exactly three numbers counts.
    Vector3 GetVector3(std::string_view key, Vector3 fallback = Vector3::Zero()) const;

private:
    const PresetValue* Find(std::string_view key) const;

    PresetList m_values;
};

}  // namespace Zandrel
