/*
 * Keeps colour and depth in two arrays indexed alike, row by row from the top.
 */
#include "app/render/Framebuffer.h"

#include <algorithm>

namespace Zandrel {

// Sizes below 1 become 1, so row 0 exists. The arrays are sized from the members, which must stay
// declared before them.
Framebuffer::Framebuffer(int width, int height)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_pixels(static_cast<size_t>(m_width) * m_height),
      m_inverseDepth(m_pixels.size()) {}

void Framebuffer::Clear(Color color) {
    std::fill(m_pixels.begin(), m_pixels.end(), Pack(color));
    std::fill(m_inverseDepth.begin(), m_inverseDepth.end(), 0.0f);
}

void Framebuffer::BlendRect(int x0, int y0, int x1, int y1, Color color) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_width);
    y1 = std::min(y1, m_height);
    uint32_t over = Pack(color);
    // Stretches 0..255 to the 0..256 Blend expects: alpha 1 gives 256 and covers fully, 0.5 gives
    // 128.
    uint32_t alpha = Level(color.a, 255) * 256 / 255;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = Row(y);
        for (int x = x0; x < x1; ++x) {
            row[x] = Blend(row[x], over, alpha);
        }
    }
}

Color Framebuffer::Unpack(uint32_t pixel) {
    auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / 255; };
    return {channel(0), channel(8), channel(16), channel(24)};
}

}  // namespace Zandrel
