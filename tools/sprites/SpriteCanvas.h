#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "tools/sprites/Shapes.h"

namespace Zandrel {

// What a shape is filled with: one colour, a linear gradient from From at A to To at B, or a
// radial one from From at A to To at Radius from it.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind Type = Kind::Solid;
    Color From;
    Color To;
    Vector2 A;
    Vector2 B;
    float Radius = 1;

    static Paint Solid(Color color) { return {Kind::Solid, color, color, {}, {}, 1}; }
    static Paint Linear(Vector2 a, Color from, Vector2 b, Color to) {
        return {Kind::Linear, from, to, a, b, 1};
    }
    static Paint Radial(Vector2 centre, Color from, float radius, Color to) {
        return {Kind::Radial, from, to, centre, {}, radius};
    }
    Color At(Vector2 point) const;
};

// A picture drawn from code: shapes laid over each other, their edges smoothed over a pixel.
// Starts fully transparent.
class SpriteCanvas {
public:
    SpriteCanvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Lays the shape over what is there; softness widens the smoothed edge to that many pixels
    // (a soft shadow or glow).
    void Fill(const Shapes::Shape& shape, const Paint& paint, float softness = 1);
    void Fill(const Shapes::Shape& shape, Color color, float softness = 1) {
        Fill(shape, Paint::Solid(color), softness);
    }
    // A band of that width along the shape's edge.
    void Stroke(const Shapes::Shape& shape, float width, Color color);
    // The shape drawn with a shadow below it, a dark outline and the fill: the look of every
    // game sprite.
    void Badge(const Shapes::Shape& shape, const Paint& fill, float outline);

    // Straight (not premultiplied) colour of a pixel.
    Color At(int x, int y) const { return m_pixels[Index(x, y)]; }
    // Packed 0xAABBGGRR, rows from the top, each channel rounded to 8 bits: the layout of the
    // game's decoded sprites.
    std::vector<uint32_t> Packed() const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }
    void Blend(int x, int y, Color color, float coverage);

    int m_width;
    int m_height;
    std::vector<Color> m_pixels;
};

}  // namespace Zandrel
