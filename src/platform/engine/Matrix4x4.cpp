/*
 * Builds, combines and inverts transforms for column vectors: elements are addressed as (row,
 * column), with the scaled, rotated axes in columns 0 to 2 and the translation in column 3.
 * MultiplyPoint applies both parts, while MultiplyVector leaves the translation out. These two and
 * Inverse ignore the bottom row, so they suit matrices that keep it at 0, 0, 0, 1, as TRS does.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>

namespace Zandrel {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 m;
    for (int i = 0; i < 4; ++i) {
        m(i, i) = 1;
    }
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Quaternion q = rotation.Normalized();
    // Scale is applied before rotation: a scale of (2, 1, 1) without rotation gives right = (2, 0,
    // 0).
    const Vector3 right = q * Vector3{scale.x, 0, 0};
    const Vector3 up = q * Vector3{0, scale.y, 0};
    const Vector3 forward = q * Vector3{0, 0, scale.z};
    Matrix4x4 m = Identity();
    const Vector3 columns[] = {right, up, forward, position};
    for (int c = 0; c < 4; ++c) {
        m(0, c) = columns[c].x;
        m(1, c) = columns[c].y;
        m(2, c) = columns[c].z;
    }
    return m;
}

// Order matters: the product applied to a point acts as o first, then as this matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += (*this)(r, k) * o(k, c);
            }
            result(r, c) = sum;
        }
    }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return MultiplyVector(p) + Vector3{(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& m = *this;
    // Inverse of the 3x3 part by cofactors, then the translation undone through it.
    const float c00 = m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1);
    const float c01 = m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2);
    const float c02 = m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0);
    const float det = m(0, 0) * c00 + m(0, 1) * c01 + m(0, 2) * c02;
    // A scale of 0 on any axis ends here, and so does a tiny one: 0.00001 on all three gives a
    // determinant near 1e-15.
    if (std::abs(det) < 1e-12f) {
        return Identity();
    }
    const float inv = 1.0f / det;
    Matrix4x4 r = Identity();
    r(0, 0) = c00 * inv;
    r(1, 0) = c01 * inv;
    r(2, 0) = c02 * inv;
    r(0, 1) = (m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2)) * inv;
    r(1, 1) = (m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0)) * inv;
    r(2, 1) = (m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1)) * inv;
    r(0, 2) = (m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1)) * inv;
    r(1, 2) = (m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2)) * inv;
    r(2, 2) = (m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0)) * inv;
    // The translation must pass through the inverted 3x3 part before it is negated: scale 2 with
    // translation 6 on x inverts to scale 0.5 with translation -3.
    const Vector3 t = r.MultiplyVector({m(0, 3), m(1, 3), m(2, 3)});
    r(0, 3) = -t.x;
    r(1, 3) = -t.y;
    r(2, 3) = -t.z;
    return r;
}

}  // namespace Zandrel
