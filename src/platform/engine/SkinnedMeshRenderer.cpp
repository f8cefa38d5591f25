/*
 * Keeps blend shape weights in a list that grows only when a weight is set, so reads must allow
 * for one shorter than BlendShapeCount.
 */
#include "platform/engine/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/framework/Log.h"

namespace Zandrel {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!IsValidIndex(index, "GetBlendShapeWeight")) {
        return 0;
    }
    const auto slot = static_cast<size_t>(index);
    return slot < m_weights.size() ? m_weights[slot] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!IsValidIndex(index, "SetBlendShapeWeight")) {
        return;
    }
    const auto slot = static_cast<size_t>(index);
    if (slot >= m_weights.size()) {
        // With a BlendShapeCount of 4, setting shape 3 first makes four entries; the three before
        // it hold 0, just as unset shapes read.
        m_weights.resize(slot + 1, 0.0f);
    }
    m_weights[slot] = std::clamp(weight, 0.0f, 100.0f);
}

bool SkinnedMeshRenderer::IsValidIndex(int index, const char* caller) const {
    if (index >= 0 && index < BlendShapeCount) {
        return true;
    }
    Log::Warning("{0}: blend shape {1} out of range (the mesh has {2})", caller, index,
                 BlendShapeCount);
    return false;
}

}  // namespace Zandrel
