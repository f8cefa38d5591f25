#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// An axis-aligned rectangle from Min to Max.
struct Rect2D {
    Vector2 Min;
    Vector2 Max;

    Vector2 Size() const { return Max - Min; }
    bool Contains(Vector2 p) const {
        return p.x >= Min.x && p.x < Max.x && p.y >= Min.y && p.y < Max.y;
    }
    // Empty (Min past Max) when they do not overlap.
    Rect2D Intersect(const Rect2D& o) const {
        return {{std::max(Min.x, o.Min.x), std::max(Min.y, o.Min.y)},
                {std::min(Max.x, o.Max.x), std::min(Max.y, o.Max.y)}};
    }
};

// A 2D affine map: x' = A x + C y + Tx, y' = B x + D y + Ty. Elements are placed with these
// from their own space to the screen.
struct Affine2D {
    float A = 1;
    float B = 0;
    float C = 0;
    float D = 1;
    float Tx = 0;
    float Ty = 0;

    static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // A transform's local placement seen from the front: rotations about x and y foreshorten.
    static Affine2D FromTransform(Vector2 position, Quaternion rotation, Vector3 scale) {
        Vector3 x = rotation * Vector3{scale.x, 0, 0};
        Vector3 y = rotation * Vector3{0, scale.y, 0};
        return {x.x, x.y, y.x, y.y, position.x, position.y};
    }

    // Applies o first.
    Affine2D operator*(const Affine2D& o) const {
        return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
                B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
    }
    Vector2 Apply(Vector2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }
    // The axis-aligned box round the mapped rectangle.
    Rect2D MapBounds(const Rect2D& rect) const {
        Vector2 corners[] = {Apply(rect.Min), Apply({rect.Max.x, rect.Min.y}), Apply(rect.Max),
                             Apply({rect.Min.x, rect.Max.y})};
        Rect2D bounds{corners[0], corners[0]};
        for (Vector2 c : corners) {
            bounds.Min = {std::min(bounds.Min.x, c.x), std::min(bounds.Min.y, c.y)};
            bounds.Max = {std::max(bounds.Max.x, c.x), std::max(bounds.Max.y, c.y)};
        }
        return bounds;
    }
    // False, out untouched, when the map flattens everything onto a line or a point.
    bool Invert(Affine2D& out) const {
        float det = A * D - B * C;
        if (std::abs(det) < 1e-12f) {
            return false;
        }
        float ia = D / det, ib = -B / det, ic = -C / det, id = A / det;
        out = {ia, ib, ic, id, -(ia * Tx + ic * Ty), -(ib * Tx + id * Ty)};
        return true;
    }
    // Screen pixels per local unit along x: how big text drawn with this map looks.
    float ScaleX() const { return std::sqrt(A * A + B * B); }
    float ScaleY() const { return std::sqrt(C * C + D * D); }
    // Neither rotated nor skewed.
    bool IsAxisAligned() const { return B == 0 && C == 0; }
};

}  // namespace Zandrel
