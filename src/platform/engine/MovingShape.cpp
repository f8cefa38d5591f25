#include "platform/engine/MovingShape.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace Zandrel {

MovingShape::MovingShape(const Collider& collider)
    : m_collider(collider), m_shape(collider.ComputeWorldShape()) {
    if (collider.Type != ColliderType::Capsule) {
        return;
    }
    const Transform* body = collider.transform();
    const Matrix4x4 toWorld = body->LocalToWorldMatrix();
    m_hasParent = body->Parent() != nullptr;
    if (m_hasParent) {
        m_parentToWorld = body->Parent()->LocalToWorldMatrix();
    }
    m_turnedCenter = toWorld.MultiplyVector(collider.Center);
    // As the collider makes the capsule's core from its height and radius.
    const float stretch = toWorld.MultiplyVector(Vector3::Up()).Magnitude();
    const float core = std::max(collider.Height * stretch * 0.5f - m_shape.Radius, 0.0f);
    m_halfCore = m_shape.Axes[1] * core;
    m_carried = true;
}

void MovingShape::Follow() {
    if (!m_carried) {
        m_shape = m_collider.ComputeWorldShape();
        return;
    }
    m_shape.Center = m_turnedCenter + Translation();
    m_shape.A = m_shape.Center - m_halfCore;
    m_shape.B = m_shape.Center + m_halfCore;
}

Vector3 MovingShape::Translation() const {
    const Vector3 local = m_collider.transform()->LocalPosition();
    if (!m_hasParent) {
        return local;
    }
    const Matrix4x4& p = m_parentToWorld;
    // The zero first and the unit last, as in the product: they settle the sign of a zero sum.
    const auto row = [&](int r) {
        return 0.0f + p(r, 0) * local.x + p(r, 1) * local.y + p(r, 2) * local.z + p(r, 3) * 1.0f;
    };
    return {row(0), row(1), row(2)};
}

}  // namespace Zandrel
