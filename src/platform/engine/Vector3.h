/*
 * Float triple arithmetic for 3D work, passed and returned by value. SqrMagnitude rests on Dot,
 * and Magnitude, Distance and Normalized follow from it. Products come in three kinds that are
 * easy to mix up: Dot gives a number, Cross a perpendicular vector, and Scale multiplies matching
 * components.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Zandrel {

// A 3D value in the engine's axes: +x right, +y up, +z forward.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static Vector3 Zero() { return {0, 0, 0}; }
    static Vector3 One() { return {1, 1, 1}; }
    static Vector3 Up() { return {0, 1, 0}; }
    static Vector3 Forward() { return {0, 0, 1}; }
    static Vector3 Right() { return {1, 0, 0}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) is Forward.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // Right (1, 0, 0) with Up (0, 1, 0) leaves only z = 1 * 1 - 0 * 0 = 1. Swapping the
        // arguments flips the sign, so their order matters.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        // From 2 to 10 at t = 0.25 a component becomes 2 + 8 * 0.25 = 4.
        return a + (b - a) * t;
    }
    // Component by component, for scales.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero stays zero rather than turning into NaN.
    Vector3 Normalized() const {
        const float length = Magnitude();
        // Vectors no longer than 1e-6 give Zero as well, so callers cannot count on a unit-length
        // result.
        return length > 1e-6f ? *this / length : Zero();
    }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
};

inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace Zandrel
