#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

enum class ForceMode {
    Force,           // mass-weighted, spread over the step
    Acceleration,    // spread over the step, mass ignored
    Impulse,         // mass-weighted, all at once
    VelocityChange,  // all at once, mass ignored
};

// A body the physics step moves: gravity, pushes from AddForce, and spin. It does not bounce
// off anything; it only makes its object's colliders count as moving for triggers.
class Rigidbody : public Behaviour {
public:
    enum Constraints : unsigned {
        None = 0,
        FreezePositionX = 1 << 0,
        FreezePositionY = 1 << 1,
        FreezePositionZ = 1 << 2,
        FreezeRotationX = 1 << 3,
        FreezeRotationY = 1 << 4,
        FreezeRotationZ = 1 << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    // World units per second.
    Vector3 velocity;
    // Radians per second about the world axes.
    Vector3 angularVelocity;
    // Below a tiny positive value counts as that value.
    float mass = 1;
    bool useGravity = true;
    // Left where game code puts it: no gravity, forces are ignored.
    bool isKinematic = false;
    // Frozen world axes keep no velocity along them.
    Constraints constraints = None;

    // Takes effect in the next physics step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // Joins the physics world; subclasses that override it must call it.
    void Awake() override;

private:
    friend class PhysicsWorld;

    // Semi-implicit Euler: velocity first, then position from the new velocity.
    void Integrate(float dt);

    Vector3 m_pendingAcceleration;
    Vector3 m_pendingVelocityChange;
};

inline Rigidbody::Constraints operator|(Rigidbody::Constraints a, Rigidbody::Constraints b) {
    return static_cast<Rigidbody::Constraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

}  // namespace Zandrel
