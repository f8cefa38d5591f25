/*
 * Builds shapes as closures that answer a point with a signed distance: the primitives capture
 * their geometry by value, and the operators capture other shapes and combine or shift their
 * answers. No distance is worked out until the finished function is called, and each nested
 * operator adds a call for every point sampled. The sign stays right through unions and cuts,
 * though the size of the value can differ from the true distance away from the edge.
 */
#include "tools/sprites/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Zandrel::Shapes {

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Vector2::Distance(p, centre) - radius; };
}

Shape Ellipse(Vector2 centre, float radiusX, float radiusY) {
    // Close to the true distance near the edge, which is all the coverage needs.
    return [=](Vector2 p) {
        Vector2 d = p - centre;
        // The point's distance in units of the radii, 1 on the edge. With radii 38 and 10 the
        // centre gives (0 - 1) * 10 = -10. Neither radius may be zero.
        float scaled =
            std::sqrt((d.x * d.x) / (radiusX * radiusX) + (d.y * d.y) / (radiusY * radiusY));
        return (scaled - 1) * std::min(radiusX, radiusY);
    };
}

Shape RoundedRect(float x, float y, float width, float height, float radius) {
    // Keeps the inner box from turning negative: a 20 by 10 box asked for radius 8 gets 5.
    radius = std::min({radius, width / 2, height / 2});
    Vector2 centre{x + width / 2, y + height / 2};
    Vector2 half{width / 2 - radius, height / 2 - radius};
    return [=](Vector2 p) {
        Vector2 q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Capsule(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) {
        Vector2 ab = b - a;
        float length = ab.SqrMagnitude();
        // When both ends coincide, t stays 0 and the capsule is a circle, without dividing by
        // zero.
        float t = length > 0 ? std::clamp(Vector2::Dot(p - a, ab) / length, 0.0f, 1.0f) : 0;
        return Vector2::Distance(p, a + ab * t) - radius;
    };
}

Shape Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        float nearest = INFINITY;
        bool inside = false;
        // j starts at the last point, so the first edge tested is the one that closes the polygon.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vector2 a = points[j];
            Vector2 b = points[i];
            Vector2 ab = b - a;
            float t = std::clamp(Vector2::Dot(p - a, ab) / std::max(ab.SqrMagnitude(), 1e-9f), 0.0f,
                                 1.0f);
            nearest = std::min(nearest, Vector2::Distance(p, a + ab * t));
            // Each edge crossed to the right of the point flips inside. Comparing both ends with
            // the same > counts a shared corner once and skips level edges, which would divide by
            // zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    };
}

Shape Star(Vector2 centre, float outerRadius, float innerRadius, int points) {
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii; five points give ten corners, 36 degrees apart.
        float angle = std::numbers::pi_v<float> * i / points;
        float radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(
            {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)});
    }
    return Polygon(std::move(corners));
}

Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape from, Shape cut) {
    return [=](Vector2 p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape shape, float amount) {
    return [=](Vector2 p) { return shape(p) - amount; };
}

Shape Outline(Shape shape, float width) {
    // A width of 8 round a circle of radius 27 covers radii 23 to 31.
    return [=](Vector2 p) { return std::abs(shape(p)) - width / 2; };
}

Shape Translate(Shape shape, Vector2 offset) {
    return [=](Vector2 p) { return shape(p - offset); };
}

Shape Rotate(Shape shape, Vector2 centre, float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return [=](Vector2 p) {
        Vector2 d = p - centre;
        // The inverse turn brings the point into the shape's own frame.
        return shape({centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c});
    };
}

}  // namespace Zandrel::Shapes
