#pragma once

#include "platform/engine/Collider.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// A collider's world shape kept while nothing but its object's position changes, as through
// one character move: the turn and stretch of the object's matrix stay, so a new position
// needs only the new translation rather than the whole matrix and shape again. The shapes
// are bit for bit the collider's own.
class MovingShape {
public:
    // The shape where the collider is now.
    explicit MovingShape(const Collider& collider);

    const WorldShape& Shape() const { return m_shape; }
    // Carries the shape to the object's present position. Its rotation, scale and parents
    // must be as they were when this was made.
    void Follow();

private:
    // The translation of the object's matrix at its present position, summed in the order
    // the matrix product sums it.
    Vector3 Translation() const;

    const Collider& m_collider;
    WorldShape m_shape;
    // Capsules only; other shapes are made again in full.
    bool m_carried = false;
    Matrix4x4 m_parentToWorld;
    bool m_hasParent = false;
    // The matrix applied to the collider's centre without its translation.
    Vector3 m_turnedCenter;
    // From the centre to the core segment's B end.
    Vector3 m_halfCore;
};

}  // namespace Zandrel
