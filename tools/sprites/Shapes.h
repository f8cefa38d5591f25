#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Vector2.h"

namespace Zandrel::Shapes {

// A shape as its signed distance in pixels: negative inside, positive outside, zero on the edge.
// Sprite coordinates run right and down from the top left corner.
using Shape = std::function<float(Vector2 point)>;

Shape Circle(Vector2 centre, float radius);
Shape Ellipse(Vector2 centre, float radiusX, float radiusY);
// The box from (x, y) of that size, its corners rounded by radius.
Shape RoundedRect(float x, float y, float width, float height, float radius);
// A segment from a to b thickened by radius on every side.
Shape Capsule(Vector2 a, Vector2 b, float radius);
// A closed polygon through the points in order.
Shape Polygon(std::vector<Vector2> points);
// A star of that many points, the first pointing straight up.
Shape Star(Vector2 centre, float outerRadius, float innerRadius, int points);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grown outwards by amount (inwards when negative).
Shape Grow(Shape shape, float amount);
// A band of that width along the shape's edge.
Shape Outline(Shape shape, float width);
Shape Translate(Shape shape, Vector2 offset);
// Turned about the centre, degrees clockwise on the sprite.
Shape Rotate(Shape shape, Vector2 centre, float degrees);

}  // namespace Zandrel::Shapes
