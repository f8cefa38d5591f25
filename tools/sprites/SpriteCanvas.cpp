/*
 * Paints shapes into a grid of float colours, one pixel at a time. Fill turns a shape's distance
 * at each pixel centre into coverage, asks the Paint for a colour there and has Blend lay it over
 * the pixel. Stroke and Badge are built from Fill, so later calls cover earlier ones, and Packed
 * converts the result to bytes.
 */
#include "tools/sprites/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

#include "tools/sprites/SpritePalette.h"

namespace Zandrel {

namespace {

// Clamping first keeps the result within 0 to 255, so it cannot spill into a neighbouring channel
// when shifted.
uint32_t Channel(float value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

Color Paint::At(Vector2 point) const {
    switch (Type) {
        case Kind::Solid:
            return From;
        case Kind::Linear: {
            Vector2 ab = B - A;
            // The floor avoids dividing by zero when A and B coincide; the paint is then From
            // everywhere.
            float length = std::max(ab.SqrMagnitude(), 1e-9f);
            return Color::Lerp(From, To, Vector2::Dot(point - A, ab) / length);
        }
        case Kind::Radial:
            return Color::Lerp(From, To, Vector2::Distance(point, A) / Radius);
    }
    return From;
}

SpriteCanvas::SpriteCanvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<size_t>(width) * height, {0, 0, 0, 0}) {}

void SpriteCanvas::Fill(const Shapes::Shape& shape, const Paint& paint, float softness) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            Vector2 centre{x + 0.5f, y + 0.5f};
            // Distance is negative inside. With softness 1 the edge itself gets 0.5 and half a
            // pixel inwards gets 1; softness 10 spreads the fade over 5 pixels either way.
            // Softness must be above zero.
            float coverage = std::clamp(0.5f - shape(centre) / softness, 0.0f, 1.0f);
            if (coverage > 0) {
                Blend(x, y, paint.At(centre), coverage);
            }
        }
    }
}

void SpriteCanvas::Stroke(const Shapes::Shape& shape, float width, Color color) {
    Fill(Shapes::Outline(shape, width), color);
}

void SpriteCanvas::Badge(const Shapes::Shape& shape, const Paint& fill, float outline) {
    Fill(Shapes::Translate(Shapes::Grow(shape, outline / 2), {0, outline}), Palette::Shadow,
         outline * 2);
    Fill(Shapes::Grow(shape, outline / 2), Palette::Ink);
    Fill(Shapes::Grow(shape, -outline / 2), fill);
}

std::vector<uint32_t> SpriteCanvas::Packed() const {
    std::vector<uint32_t> packed;
    packed.reserve(m_pixels.size());
    for (const Color& c : m_pixels) {
        packed.push_back(Channel(c.r) | Channel(c.g) << 8 | Channel(c.b) << 16 |
                         Channel(c.a) << 24);
    }
    return packed;
}

void SpriteCanvas::Blend(int x, int y, Color color, float coverage) {
    Color& under = m_pixels[Index(x, y)];
    float top = color.a * coverage;
    float alpha = top + under.a * (1 - top);
    if (alpha <= 0) {
        under = {0, 0, 0, 0};
        return;
    }
    // Colours are stored straight, so the weighted sum is divided by the new alpha. Over an empty
    // pixel the colour stays unchanged, however thin the coverage.
    auto mix = [&](float over, float below) {
        return (over * top + below * under.a * (1 - top)) / alpha;
    };
    under = {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), alpha};
}

}  // namespace Zandrel
