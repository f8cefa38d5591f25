#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"

namespace Zandrel {

// How a mesh is drawn: named float, colour and texture properties. The main colour is the
// "_Color" property; a texture property holds the texture's asset name.
class Material {
public:
    Color GetColor() const { return GetColor("_Color", Color::White()); }
    void SetColor(Color color) { SetColor("_Color", color); }

    bool HasFloat(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);

    bool HasColor(std::string_view name) const;
    Color GetColor(std::string_view name, Color fallback) const;
    void SetColor(std::string_view name, Color color);

    bool HasTexture(std::string_view name) const;
    // The asset name, or "" when the property is not set.
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string_view assetName);

private:
    // Few properties per material, so plain lists in the order they were set.
    std::vector<std::pair<std::string, float>> m_floats;
    std::vector<std::pair<std::string, Color>> m_colors;
    std::vector<std::pair<std::string, std::string>> m_textures;
};

}  // namespace Zandrel
