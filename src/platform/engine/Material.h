#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"

namespace Zandrel {

// How a mesh is drawn: named float and colour properties. The main colour is the "_Color"
// property.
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

private:
    // Few properties per material, so plain lists in the order they were set.
    std::vector<std::pair<std::string, float>> m_floats;
    std::vector<std::pair<std::string, Color>> m_colors;
};

}  // namespace Zandrel
