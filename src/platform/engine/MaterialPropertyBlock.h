#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Material.h"

namespace Zandrel {

// Per-renderer overrides of material properties, so one object can change its look (a fade, a
// dissolve) without touching a material other objects share. A renderer draws a property
// from its block when the block sets it, else from its material.
class MaterialPropertyBlock {
public:
    bool IsEmpty() const { return m_isEmpty; }
    void Clear() { *this = {}; }

    bool HasFloat(std::string_view name) const { return m_values.HasFloat(name); }
    float GetFloat(std::string_view name, float fallback = 0) const {
        return m_values.GetFloat(name, fallback);
    }
    void SetFloat(std::string_view name, float value);

    bool HasColor(std::string_view name) const { return m_values.HasColor(name); }
    Color GetColor(std::string_view name, Color fallback = Color::White()) const {
        return m_values.GetColor(name, fallback);
    }
    void SetColor(std::string_view name, Color color);

    bool HasTexture(std::string_view name) const { return m_values.HasTexture(name); }
    // The asset name, or "" when the block does not set it.
    std::string GetTexture(std::string_view name) const { return m_values.GetTexture(name); }
    void SetTexture(std::string_view name, std::string_view assetName);

private:
    // Same named lists as a material's.
    Material m_values;
    bool m_isEmpty = true;
};

}  // namespace Zandrel
