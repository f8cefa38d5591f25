#pragma once

#include <string>
#include <string_view>

#include "app/render/Framebuffer.h"
#include "platform/engine/Color.h"

namespace Zandrel {

class FontAsset;

// Text in a TrueType font, drawn into a Framebuffer from UTF-8 with the font's glyph cache.
// While there is no such font it draws with the BitmapFont instead.
class FontText {
public:
    // The font the game loaded under that name, looked up at every call, so a font loaded
    // later is drawn with from then on.
    explicit FontText(std::string_view fontName);
    // That font, which must outlive this.
    explicit FontText(FontAsset& font);

    bool HasFace() const { return Face() != nullptr; }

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
    // The pixels DrawRun would draw on, clip aside: every glyph's box.
    PixelRect InkBounds(std::string_view text, int penX, int baseline, int pixelSize);
    // How far the pen moves across the text.
    int Advance(std::string_view text, int pixelSize);
    // Pixels above and below the baseline that every glyph stays within.
    int Ascent(int pixelSize);
    int Descent(int pixelSize);

private:
    struct Span {
        int Left;
        int Right;
    };

    FontAsset* Face() const;
    static Span Measure(FontAsset& face, std::string_view text, int pixelSize);
    static int FallbackScale(int pixelSize);

    std::string m_name;
    FontAsset* m_font = nullptr;
};

}  // namespace Zandrel
