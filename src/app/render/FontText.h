#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/FontFace.h"
#include "app/render/Framebuffer.h"
#include "platform/engine/Color.h"

namespace Zandrel {

// Text in a TrueType font, drawn into a Framebuffer from UTF-8. Glyphs are rasterised once per
// pixel size and kept. Without a readable font file it draws with the BitmapFont instead.
class FontText {
public:
    // Opens the named font from the standard font folders.
    explicit FontText(std::string_view fontName);
    // Opens the font from that file; the name is only for the warning when it cannot be read.
    FontText(std::string_view fontName, const std::string& file);
    ~FontText();

    // The file of the named font in the first standard folder that holds it; empty when none.
    static std::string FindFile(std::string_view fontName);

    bool HasFace() const { return m_face != nullptr; }

    // Draws the text with the top left corner of its box (TextWidth x LineHeight) at (x, y).
    void Draw(Framebuffer& frame, std::string_view text, int x, int y, int pixelSize, Color color);
    // Pixels across the text's box, every glyph's ink inside it.
    int TextWidth(std::string_view text, int pixelSize);
    // Pixels from the top of the box to its bottom: the font's ascent plus descent.
    int LineHeight(int pixelSize);

    // For text set piece by piece: draws the glyphs from the pen position on the baseline,
    // cut to clip (the bitmap font is cut to the picture only), and returns the pen after them.
    int DrawRun(Framebuffer& frame, std::string_view text, int penX, int baseline, int pixelSize,
                Color color, PixelRect clip);
    // How far the pen moves across the text.
    int Advance(std::string_view text, int pixelSize);
    // Pixels above and below the baseline that every glyph stays within.
    int Ascent(int pixelSize);
    int Descent(int pixelSize);

private:
    using Glyph = FontGlyph;
    struct Size {
        int Ascent = 0;
        int Descent = 0;
        std::unordered_map<char32_t, Glyph> Glyphs;
    };
    struct Span {
        int Left;
        int Right;
    };

    void Open(std::string_view fontName, const std::string& file);
    Size& SizeOf(int pixelSize);
    const Glyph& GlyphOf(Size& size, int pixelSize, char32_t code);
    Span Measure(std::string_view text, int pixelSize);
    static int FallbackScale(int pixelSize);

    std::unique_ptr<FontFace> m_face;
    std::unordered_map<int, Size> m_sizes;
};

}  // namespace Zandrel
