/*
 * Stores properties as name and value pairs, searched linearly by one pair of helpers that the
 * float, colour and texture methods share. A setter overwrites the entry of that name or appends
 * one, so a name occurs at most once per list. The three lists are independent: the same name can
 * hold a float and a colour.
 */
#include "platform/engine/Material.h"

#include <algorithm>

namespace Zandrel {

namespace {

// T deduces as const from the const getters and as non-const from SetProperty, which writes
// through the iterator it gets.
template <typename T>
auto FindProperty(T& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(),
                        [name](const auto& property) { return property.first == name; });
}

template <typename T, typename V>
void SetProperty(std::vector<std::pair<std::string, T>>& list, std::string_view name, V value) {
    auto it = FindProperty(list, name);
    if (it != list.end()) {
        it->second = value;
    } else {
        list.emplace_back(std::string(name), value);
    }
}

}  // namespace

bool Material::HasFloat(std::string_view name) const {
    return FindProperty(m_floats, name) != m_floats.end();
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = FindProperty(m_floats, name);
    // The fallback serves only a missing name: a stored 0 with a fallback of 1 gives 0.
    return it != m_floats.end() ? it->second : fallback;
}

void Material::SetFloat(std::string_view name, float value) {
    SetProperty(m_floats, name, value);
}

bool Material::HasColor(std::string_view name) const {
    return FindProperty(m_colors, name) != m_colors.end();
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = FindProperty(m_colors, name);
    return it != m_colors.end() ? it->second : fallback;
}

void Material::SetColor(std::string_view name, Color color) {
    SetProperty(m_colors, name, color);
}

bool Material::HasTexture(std::string_view name) const {
    return FindProperty(m_textures, name) != m_textures.end();
}

std::string Material::GetTexture(std::string_view name) const {
    auto it = FindProperty(m_textures, name);
    return it != m_textures.end() ? it->second : std::string();
}

void Material::SetTexture(std::string_view name, std::string_view assetName) {
    SetProperty(m_textures, name, std::string(assetName));
}

}  // namespace Zandrel
