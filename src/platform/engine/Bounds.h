#pragma once

#include "platform/engine/Vector3.h"

namespace Zandrel {

// An axis-aligned box in world space, for quick overlap tests.
struct Bounds {
    Vector3 Min;
    Vector3 Max;

    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    // Touching faces count as overlapping.
    bool Intersects(const Bounds& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y &&
               Min.z <= o.Max.z && o.Min.z <= Max.z;
    }
};

}  // namespace Zandrel
