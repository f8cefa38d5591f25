#include "platform/engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

namespace {

// Below this two points count as the same, so a direction between them is made up instead.
constexpr float kSamePoint = 1e-5f;

Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

float Component(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

struct SegmentPoints {
    Vector3 OnFirst;
    Vector3 OnSecond;
};

// The closest points of segments p1-q1 and p2-q2, either of which may be a single point.
SegmentPoints ClosestSegmentPoints(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.SqrMagnitude();
    const float e = d2.SqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    constexpr float kPoint = 1e-12f;
    float s = 0;
    float t = 0;
    if (a <= kPoint) {
        t = e <= kPoint ? 0 : std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kPoint) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > kPoint ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

Vector3 ClosestPointInBox(const WorldShape& box, Vector3 point) {
    const Vector3 offset = point - box.Center;
    Vector3 closest = box.Center;
    for (int k = 0; k < 3; ++k) {
        const float half = Component(box.HalfExtents, k);
        closest += box.Axes[k] * std::clamp(Vector3::Dot(offset, box.Axes[k]), -half, half);
    }
    return closest;
}

// How far a coordinate lies outside the slab -half..half.
float Outside(float coordinate, float half) {
    return coordinate > half ? coordinate - half : coordinate < -half ? -half - coordinate : 0;
}

// The point of the segment nearest the box, exactly. In the box's frame the squared distance
// along the segment is a sum of one square per axis on which the point is outside the slab,
// so between the places where the segment crosses a face plane it is one quadratic; the least
// of those pieces' minima is the answer.
Vector3 SegmentPointClosestToBox(const WorldShape& segment, const WorldShape& box) {
    float start[3];
    float along[3];
    float half[3];
    // The segment's ends and the places it crosses a face plane, as fractions of its length,
    // kept in order.
    float cuts[8] = {0, 1};
    int cutCount = 2;
    const auto cut = [&](float t) {
        int at = cutCount++;
        for (; cuts[at - 1] > t; --at) {
            cuts[at] = cuts[at - 1];
        }
        cuts[at] = t;
    };
    for (int k = 0; k < 3; ++k) {
        start[k] = Vector3::Dot(segment.A - box.Center, box.Axes[k]);
        along[k] = Vector3::Dot(segment.B - segment.A, box.Axes[k]);
        half[k] = Component(box.HalfExtents, k);
        for (float face : {-half[k], half[k]}) {
            const float t = along[k] != 0 ? (face - start[k]) / along[k] : 0;
            if (t > 0 && t < 1) {
                cut(t);
            }
        }
    }
    const auto distance = [&](float t) {
        float sum = 0;
        for (int k = 0; k < 3; ++k) {
            const float out = Outside(start[k] + along[k] * t, half[k]);
            sum += out * out;
        }
        return sum;
    };
    float best = 0;
    float bestDistance = distance(0);
    for (int i = 0; i + 1 < cutCount; ++i) {
        // On this piece an axis is below, inside or above its slab all along: its square is
        // (start + along * t - face)^2 with the face of its side, or nothing.
        const float middle = (cuts[i] + cuts[i + 1]) * 0.5f;
        float curve = 0;
        float slope = 0;
        for (int k = 0; k < 3; ++k) {
            const float p = start[k] + along[k] * middle;
            if (p > half[k] || p < -half[k]) {
                const float face = p > half[k] ? half[k] : -half[k];
                curve += along[k] * along[k];
                slope += along[k] * (start[k] - face);
            }
        }
        const float t = curve > 0 ? std::clamp(-slope / curve, cuts[i], cuts[i + 1]) : cuts[i];
        if (const float d = distance(t); d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return segment.A + (segment.B - segment.A) * best;
}

std::optional<ShapeContact> RoundRound(const WorldShape& a, const WorldShape& b) {
    const SegmentPoints closest = ClosestSegmentPoints(a.A, a.B, b.A, b.B);
    const Vector3 apart = closest.OnFirst - closest.OnSecond;
    const float distance = apart.Magnitude();
    const float reach = a.Radius + b.Radius;
    if (distance > reach) {
        return std::nullopt;
    }
    if (distance > kSamePoint) {
        return ShapeContact{apart / distance, reach - distance};
    }
    // Core segments cross: any direction across them will do; up suits characters.
    const Vector3 across = Vector3::Cross(a.B - a.A, b.B - b.A).Normalized();
    return ShapeContact{across.SqrMagnitude() > 0 ? across : Vector3::Up(), reach};
}

// Normal from the box towards the round shape.
std::optional<ShapeContact> RoundBox(const WorldShape& round, const WorldShape& box) {
    const Vector3 onSegment = SegmentPointClosestToBox(round, box);
    const Vector3 apart = onSegment - ClosestPointInBox(box, onSegment);
    const float distance = apart.Magnitude();
    if (distance > round.Radius) {
        return std::nullopt;
    }
    if (distance > kSamePoint) {
        return ShapeContact{apart / distance, round.Radius - distance};
    }
    // The core is inside the box: leave through the face that needs the shortest move.
    const Vector3 offset = (round.A + round.B) * 0.5f - box.Center;
    ShapeContact best{Vector3::Up(), INFINITY};
    for (int k = 0; k < 3; ++k) {
        const float along = Vector3::Dot(offset, box.Axes[k]);
        const float depth = Component(box.HalfExtents, k) +
                            std::abs(Vector3::Dot(round.B - round.A, box.Axes[k])) * 0.5f +
                            round.Radius - std::abs(along);
        if (depth < best.Depth) {
            best = {box.Axes[k] * (along >= 0 ? 1.0f : -1.0f), depth};
        }
    }
    return best;
}

float BoxReach(const WorldShape& box, Vector3 axis) {
    float reach = 0;
    for (int k = 0; k < 3; ++k) {
        reach += Component(box.HalfExtents, k) * std::abs(Vector3::Dot(box.Axes[k], axis));
    }
    return reach;
}

// Separating axes: the 3 face normals of each box and the 9 crossings of their edges.
std::optional<ShapeContact> BoxBox(const WorldShape& a, const WorldShape& b) {
    Vector3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        axes[count++] = a.Axes[i];
        axes[count++] = b.Axes[i];
        for (int j = 0; j < 3; ++j) {
            const Vector3 cross = Vector3::Cross(a.Axes[i], b.Axes[j]);
            // Parallel edges add nothing the face normals have not covered.
            if (cross.SqrMagnitude() > 1e-10f) {
                axes[count++] = cross.Normalized();
            }
        }
    }
    const Vector3 offset = a.Center - b.Center;
    ShapeContact best{Vector3::Up(), INFINITY};
    for (int i = 0; i < count; ++i) {
        const float along = Vector3::Dot(offset, axes[i]);
        const float depth = BoxReach(a, axes[i]) + BoxReach(b, axes[i]) - std::abs(along);
        if (depth < 0) {
            return std::nullopt;
        }
        if (depth < best.Depth) {
            best = {axes[i] * (along >= 0 ? 1.0f : -1.0f), depth};
        }
    }
    return best;
}

}  // namespace

Bounds WorldShape::WorldBounds() const {
    if (!IsBox) {
        const Vector3 grow = Vector3::One() * Radius;
        return {Min(A, B) - grow, Max(A, B) + grow};
    }
    Vector3 half;
    for (int k = 0; k < 3; ++k) {
        const Vector3 axis = Axes[k] * Component(HalfExtents, k);
        half += {std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)};
    }
    return {Center - half, Center + half};
}

std::optional<ShapeContact> FindContact(const WorldShape& a, const WorldShape& b) {
    if (a.IsBox && b.IsBox) {
        return BoxBox(a, b);
    }
    if (!a.IsBox && !b.IsBox) {
        return RoundRound(a, b);
    }
    if (b.IsBox) {
        return RoundBox(a, b);
    }
    std::optional<ShapeContact> contact = RoundBox(b, a);
    if (contact) {
        contact->Normal = -contact->Normal;
    }
    return contact;
}

Bounds Collider::WorldBounds() const {
    return ComputeWorldShape().WorldBounds();
}

WorldShape Collider::ComputeWorldShape() const {
    const Matrix4x4 toWorld = transform()->LocalToWorldMatrix();
    WorldShape shape;
    shape.Center = toWorld.MultiplyPoint(Center);
    const Vector3 local[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    float stretch[3];
    for (int k = 0; k < 3; ++k) {
        const Vector3 column = toWorld.MultiplyVector(local[k]);
        stretch[k] = column.Magnitude();
        if (stretch[k] > 1e-6f) {
            shape.Axes[k] = column / stretch[k];
        }
    }
    switch (Type) {
        case ColliderType::Box:
            shape.IsBox = true;
            shape.HalfExtents =
                Vector3{Size.x * stretch[0], Size.y * stretch[1], Size.z * stretch[2]} * 0.5f;
            break;
        case ColliderType::Sphere:
            shape.Radius = Radius * std::max({stretch[0], stretch[1], stretch[2]});
            shape.A = shape.B = shape.Center;
            break;
        case ColliderType::Capsule: {
            shape.Radius = Radius * std::max(stretch[0], stretch[2]);
            const float core = std::max(Height * stretch[1] * 0.5f - shape.Radius, 0.0f);
            shape.A = shape.Center - shape.Axes[1] * core;
            shape.B = shape.Center + shape.Axes[1] * core;
            break;
        }
    }
    return shape;
}

void Collider::RemakeWorldCache() {
    m_world.Shape = ComputeWorldShape();
    m_world.Box = m_world.Shape.WorldBounds();
    m_world.Mark = transform()->WorldChangeMark();
    m_world.Settings = Settings();
    m_world.Made = true;
}

bool Collider::Overlaps(const Collider& other) const {
    return FindContact(ComputeWorldShape(), other.ComputeWorldShape()).has_value();
}

void Collider::Awake() {
    gameObject()->GetEngine().Physics().Add(this);
}

void Collider::OnDisable() {
    gameObject()->GetEngine().Physics().Disabled(this);
}

}  // namespace Zandrel
