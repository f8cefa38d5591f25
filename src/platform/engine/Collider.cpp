#include "platform/engine/Collider.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace Zandrel {

namespace {

Vector3 LocalHalfExtents(const Collider& collider) {
    switch (collider.Type) {
        case ColliderType::Box:
            return collider.Size * 0.5f;
        case ColliderType::Sphere:
            return Vector3::One() * collider.Radius;
        case ColliderType::Capsule:
            return {collider.Radius, std::max(collider.Height * 0.5f, collider.Radius),
                    collider.Radius};
    }
    return Vector3::Zero();
}

Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace

Bounds Collider::WorldBounds() const {
    const Matrix4x4 toWorld = transform()->LocalToWorldMatrix();
    const Vector3 half = LocalHalfExtents(*this);
    // The eight corners of the local box, each carried to world space.
    Bounds bounds{toWorld.MultiplyPoint(Center - half), toWorld.MultiplyPoint(Center - half)};
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 local =
            Center + Vector3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                             corner & 4 ? half.z : -half.z};
        const Vector3 world = toWorld.MultiplyPoint(local);
        bounds.Min = Min(bounds.Min, world);
        bounds.Max = Max(bounds.Max, world);
    }
    return bounds;
}

}  // namespace Zandrel
