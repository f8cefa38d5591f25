#include "platform/engine/Rigidbody.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

namespace {

constexpr float kMinMass = 1e-4f;

Vector3 Frozen(Vector3 v, unsigned constraints, unsigned xFlag) {
    return {constraints & xFlag ? 0 : v.x, constraints & (xFlag << 1) ? 0 : v.y,
            constraints & (xFlag << 2) ? 0 : v.z};
}

// Whether every component is a zero of either sign: one test of the bits for three compares.
bool Unspun(Vector3 angularVelocity) {
    const uint32_t bits = std::bit_cast<uint32_t>(angularVelocity.x) |
                          std::bit_cast<uint32_t>(angularVelocity.y) |
                          std::bit_cast<uint32_t>(angularVelocity.z);
    return (bits & 0x7fffffffu) == 0;
}

}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    const float weight = std::max(mass, kMinMass);
    switch (mode) {
        case ForceMode::Force:
            m_pendingAcceleration += force / weight;
            break;
        case ForceMode::Acceleration:
            m_pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            m_pendingVelocityChange += force / weight;
            break;
        case ForceMode::VelocityChange:
            m_pendingVelocityChange += force;
            break;
    }
}

void Rigidbody::Awake() {
    gameObject()->GetEngine().Physics().Add(this);
}

void Rigidbody::Integrate(float dt) {
    const Vector3 acceleration =
        m_pendingAcceleration + (useGravity ? Vector3{0, PhysicsWorld::Gravity, 0} : Vector3{});
    const Vector3 change = m_pendingVelocityChange;
    m_pendingAcceleration = m_pendingVelocityChange = Vector3::Zero();
    if (isKinematic) {
        return;
    }
    velocity = velocity + change + acceleration * dt;
    // Most bodies are free and do not spin: those skip the freezing and the turn.
    if (constraints != None) {
        velocity = Frozen(velocity, constraints, FreezePositionX);
        angularVelocity = Frozen(angularVelocity, constraints, FreezeRotationX);
    }
    Transform* body = gameObject()->transform();
    body->SetPosition(body->Position() + velocity * dt);
    if (Unspun(angularVelocity)) {
        return;
    }
    // A spin too slow for its length to be a float is no turn either.
    const float speed = angularVelocity.Magnitude();
    if (speed > 0) {
        const float degrees = speed * dt * 180 / std::numbers::pi_v<float>;
        body->SetRotation(Quaternion::AngleAxis(degrees, angularVelocity / speed) *
                          body->Rotation());
    }
}

}  // namespace Zandrel
