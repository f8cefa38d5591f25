#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"

namespace Zandrel {

// The pixels [X0, X1) x [Y0, Y1) of a picture.
struct PixelRect {
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;

    bool IsEmpty() const { return X0 >= X1 || Y0 >= Y1; }
};

// An RGBA picture with a depth value per pixel. Row 0 is the top of the picture. Colours are
// packed as 0xAABBGGRR, so the bytes of a pixel in memory are R, G, B, A.
class Framebuffer {
public:
    Framebuffer(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    PixelRect Bounds() const { return {0, 0, m_width, m_height}; }

    // The width the game's overlays and panels are laid out for.
    static constexpr int LayoutWidth = 720;
    // A length of that layout in this picture's pixels, so a sharper picture draws them as large.
    int Scaled(int layoutPixels) const {
        return static_cast<int>(
            std::lround(static_cast<double>(layoutPixels) * m_width / LayoutWidth));
    }

    // Fills the colour and sets every depth to "nothing drawn yet".
    void Clear(Color color);

    uint32_t Pixel(int x, int y) const { return m_pixels[Index(x, y)]; }
    void SetPixel(int x, int y, uint32_t pixel) { m_pixels[Index(x, y)] = pixel; }
    // One over the view depth of what is drawn there: larger is nearer, 0 is empty.
    float InverseDepth(int x, int y) const { return m_inverseDepth[Index(x, y)]; }

    uint32_t* Row(int y) { return &m_pixels[Index(0, y)]; }
    const uint32_t* Row(int y) const { return &m_pixels[Index(0, y)]; }
    float* InverseDepthRow(int y) { return &m_inverseDepth[Index(0, y)]; }

    // Blends a colour over the pixels of [x0, x1) x [y0, y1) by its alpha, clipped to the
    // picture; depth is left alone.
    void BlendRect(int x0, int y0, int x1, int y1, Color color);

    // Inline: it runs for every face.
    static uint32_t Pack(Color color) {
        return Level(color.r, 255) | Level(color.g, 255) << 8 | Level(color.b, 255) << 16 |
               Level(color.a, 255) << 24;
    }
    // A share 0..1 of levels (clamped; not a number is none), rounded half up as std::lround
    // rounds it, without its library call: it runs for every face.
    static uint32_t Level(float share, float levels) {
        const float scaled = std::clamp(share, 0.0f, 1.0f) * levels;
        if (!(scaled >= 0)) {
            return 0;
        }
        const uint32_t whole = static_cast<uint32_t>(scaled);
        return whole + (scaled - static_cast<float>(whole) >= 0.5f);
    }
    static Color Unpack(uint32_t pixel);
    // Mixes a packed colour over another by alpha 0..256. Inline: it runs for every pixel.
    static uint32_t Blend(uint32_t under, uint32_t over, uint32_t alpha256) {
        // Red and blue, then green, each mixed in one multiply; the result stays opaque.
        uint32_t keep = 256 - alpha256;
        uint32_t rb = ((under & 0xFF00FF) * keep + (over & 0xFF00FF) * alpha256) >> 8 & 0xFF00FF;
        uint32_t g = ((under & 0x00FF00) * keep + (over & 0x00FF00) * alpha256) >> 8 & 0x00FF00;
        return rb | g | 0xFF000000u;
    }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
    std::vector<float> m_inverseDepth;
};

}  // namespace Zandrel
