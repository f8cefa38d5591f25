#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zandrel {

// One glyph as coverage: Left and Top place its box from the pen on the baseline (Top up).
struct FontGlyph {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Advance = 0;
    std::vector<uint8_t> Coverage;
};

// A TrueType font turned into pixels: the one part of text drawing that depends on what
// rasterises outlines, which is not the same everywhere the game is built (the native build
// links FontFace.cpp, the web page its own).
class FontFace {
public:
    // Pixels above and below the baseline that every glyph of a size stays within.
    struct Metrics {
        int Ascent = 0;
        int Descent = 0;
    };

    // The font file's bytes; nullptr when they cannot be read as a font.
    static std::unique_ptr<FontFace> Open(std::string bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    Metrics SizeMetrics(int pixelSize);
    // The glyph of the code point; a glyph the font lacks is its missing-glyph box, one that
    // cannot be drawn stays blank.
    FontGlyph Render(int pixelSize, char32_t code);

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace Zandrel
