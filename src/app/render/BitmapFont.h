#pragma once

#include <string_view>

#include "app/render/Framebuffer.h"
#include "platform/engine/Color.h"

namespace Zandrel {

// A built-in 5x7 pixel font of capital letters and digits (small letters are drawn as
// capitals; anything else as a space), enough to label what is on screen.
class BitmapFont {
public:
    static constexpr int GlyphWidth = 5;
    static constexpr int GlyphHeight = 7;

    // Draws the text with its top left corner at (x, y), each font pixel scale x scale.
    static void Draw(Framebuffer& frame, std::string_view text, int x, int y, int scale,
                     Color color);
    // Pixels across the text at that scale, a one-pixel gap after every glyph.
    static int TextWidth(std::string_view text, int scale);
};

}  // namespace Zandrel
