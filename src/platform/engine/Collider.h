#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

enum class ColliderType { Box, Sphere, Capsule };

// The shape an object touches others with, in its local space. A trigger only reports
// contacts; a solid one also blocks character movement.
class Collider : public Behaviour {
public:
    ColliderType Type = ColliderType::Box;
    Vector3 Center;
    // Box only: full edge lengths.
    Vector3 Size = Vector3::One();
    // Sphere and capsule.
    float Radius = 0.5f;
    // Capsule only: end to end along local y, caps included; below 2 * Radius it is a sphere.
    float Height = 2;
    bool IsTrigger = false;

    // The world box that holds the shape under the object's full transform.
    Bounds WorldBounds() const;
};

}  // namespace Zandrel
