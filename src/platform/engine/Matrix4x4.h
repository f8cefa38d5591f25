#pragma once

#include <array>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// A 4x4 matrix acting on column vectors (M * p); the last row of every matrix built here is
// 0 0 0 1, which is all the transform hierarchy needs.
class Matrix4x4 {
public:
    static Matrix4x4 Identity();
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    float operator()(int row, int column) const { return m_m[row * 4 + column]; }
    float& operator()(int row, int column) { return m_m[row * 4 + column]; }

    // a * b applies b first.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    // Ignores the translation.
    Vector3 MultiplyVector(Vector3 v) const;
    // For affine matrices (TRS and products of them); identity when not invertible.
    Matrix4x4 Inverse() const;

private:
    std::array<float, 16> m_m{};
};

}  // namespace Zandrel
