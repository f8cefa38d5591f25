/*
 * Float pair arithmetic on a small struct that is passed and returned by value. Lengths all go
 * through Dot: SqrMagnitude calls it, Magnitude takes the root, and Distance and Normalized use
 * Magnitude. The compound operators are built on the plain ones, so a change there reaches both.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Zandrel {

// A 2D value: screen positions, touch deltas, UI sizes.
struct Vector2 {
    float x = 0;
    float y = 0;

    static Vector2 Zero() { return {0, 0}; }
    static Vector2 One() { return {1, 1}; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }

    // No square root, so this is enough to compare lengths: (3, 4) gives 25, where Magnitude gives
    // 5.
    float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero stays zero rather than turning into NaN.
    Vector2 Normalized() const {
        const float length = Magnitude();
        // Lengths up to 1e-6 count as zero too, so (1e-7, 0) gives Zero, not (1, 0).
        return length > 1e-6f ? *this / length : Zero();
    }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
};

inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace Zandrel
