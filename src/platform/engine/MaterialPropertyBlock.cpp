/*
 * Forwards each setter to the inner material and marks the block as not empty, even when the value
 * set equals a getter's fallback.
 */
#include "platform/engine/MaterialPropertyBlock.h"

namespace Zandrel {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    m_values.SetFloat(name, value);
    m_isEmpty = false;
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color color) {
    m_values.SetColor(name, color);
    m_isEmpty = false;
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::string_view assetName) {
    m_values.SetTexture(name, assetName);
    m_isEmpty = false;
}

}  // namespace Zandrel
