#pragma once

#include "platform/engine/Vector3.h"

namespace Zandrel {

// A rotation. Angles are in degrees; a positive angle about +y turns forward (+z) towards
// right (+x), about +x turns forward down, about +z turns right up.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rolls by z first, then pitches by x, then turns by y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Points +z along forward with +y as close to up as possible; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest way round; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The normalised linear blend, the short way round: cheaper than Slerp for the small steps
    // of a per-step chase; t is clamped to [0, 1].
    static Quaternion Nlerp(Quaternion a, Quaternion b, float t);
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between the two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);

    Quaternion Inverse() const;
    Quaternion Normalized() const;
    // Each angle in [0, 360), such that Euler(EulerAngles()) is the same rotation.
    Vector3 EulerAngles() const;

    // a * b rotates by b first, then by a.
    // Inline: every world position and rotation goes through these, up the parent chain.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const {
        const Vector3 axis{x, y, z};
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * w + Vector3::Cross(axis, t);
    }
};

}  // namespace Zandrel
