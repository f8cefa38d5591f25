#pragma once

#include <vector>

#include "platform/engine/MeshRenderer.h"

namespace Zandrel {

// A mesh that deforms: its blend shapes are weighted 0..100 each (0 = the base shape).
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    int BlendShapeCount = 2;

    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<SkinnedMeshRenderer>(*this);
    }

    // 0 for a shape never set; an index outside 0..BlendShapeCount-1 logs a warning.
    float GetBlendShapeWeight(int index) const;
    // Clamped to 0..100.
    void SetBlendShapeWeight(int index, float weight);

private:
    bool IsValidIndex(int index, const char* caller) const;

    std::vector<float> m_weights;
};

}  // namespace Zandrel
