#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// A path through control points given in the object's local space, such as a level's track.
// The world points and the length are cached: call Refresh after moving the object or
// changing the points. Points are joined by straight segments.
class Spline : public Behaviour {
public:
    std::vector<Vector3> Points;
    // Also joins the last point back to the first (when there are more than two).
    bool Closed = false;

    void Refresh();
    float Length() const { return m_length; }
    // Of the last Refresh.
    size_t PointCount() const { return m_worldPoints.size(); }
    // A world point of the last Refresh; the index is clamped, zero when there are none.
    Vector3 GetPoint(size_t index) const;

private:
    std::vector<Vector3> m_worldPoints;
    float m_length = 0;
};

}  // namespace Zandrel
