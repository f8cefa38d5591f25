/*
 * Builds, blends and reads back rotations, taking degrees at the interface and radians inside.
 * Euler and EulerAngles are a pair: the product order in the first decides which matrix entries
 * the second can read, so they must change together. LookRotation goes through a basis matrix
 * instead. It and both blends end in Normalized, which removes the length error of their
 * arithmetic and turns a near-zero result into the identity.
 */
#include "platform/engine/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zandrel {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): -90 gives 270 and 720 gives 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Rotation from an orthonormal basis given as the images of right, up and forward.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by s, four times one component of the result, and is chosen so that this
    // component is not near zero. A half turn about y has a diagonal of -1, 1, -1 and a trace of
    // -1, so the m11 branch runs with s = 4 and gives {0, 1, 0, 0}; the first branch would take
    // the root of zero there and divide by it.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    // A quaternion holds the half angle: 90 degrees about +y gives {0, 0.707, 0, 0.707}.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) {
        return Identity();
    }
    // The operand order matters: +y cross +z is +x, the right. Swapped, it would give left, and
    // the rotation would face the wrong way.
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-10f) {
        // Up is parallel to forward: any right will do, pick one that is stable.
        r = Vector3::Cross(std::abs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f);
    }
    r = r.Normalized();
    // The last cross product needs no normalising, as f and r are perpendicular and of unit
    // length.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosine = Dot(a, b);
    // A quaternion and its negation are the same rotation; flipping b picks the shorter arc.
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Closer than this the sine nears zero and the division loses precision, so the linear weights
    // stay. It also keeps a cosine rounded above 1 out of acos.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    const Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                       wa * a.w + wb * b.w};
    return q.Normalized();
}

Quaternion Quaternion::Nlerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    const Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                       a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
    return q.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation, and the cap stops rounding from making
    // acos return NaN. The dot is the cosine of half the angle, hence the doubling below: 0.707
    // gives 45, so 90 degrees.
    const float cosine = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(cosine) * kRadToDeg;
}

Quaternion Quaternion::Inverse() const {
    const float n = Dot(*this, *this);
    if (n == 0) {
        return Identity();
    }
    // Dividing the conjugate by the squared length also inverts a quaternion that is not of unit
    // length: {0, 0, 0, 2} gives w = 2 / 4 = 0.5.
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-9f) {
        return Identity();
    }
    return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // The matrix entries the yaw * pitch * roll order leaves readable.
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    // Rounding can carry the entry just past 1, where asin gives NaN.
    const float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    // The four entries read here all carry the cosine of the pitch as a factor, which vanishes
    // near 90 degrees and leaves atan2 only noise.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll and yaw turn about the same axis; put it all in yaw.
        const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        const float m20 = 2 * (q.x * q.z - q.w * q.y);
        // Facing straight down, these entries depend only on yaw minus roll: yaw 50 with roll 20
        // comes back as yaw 30, roll 0.
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
            WrapDegrees(roll * kRadToDeg)};
}

}  // namespace Zandrel
