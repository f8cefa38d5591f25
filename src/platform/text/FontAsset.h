#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/FontFace.h"

namespace Zandrel {

// A TrueType or OpenType font held in memory, and the glyphs rasterised from it so far, per
// pixel size. The glyph cache may be cleared at any time; glyphs are made again when asked for.
class FontAsset {
public:
    using Glyph = FontGlyph;
    // Pixels above and below the baseline that every glyph stays within.
    using Metrics = FontFace::Metrics;

    // The font in bytes, read from file; nullptr, and the reason naming the file in error, when
    // they are not a font.
    static std::unique_ptr<FontAsset> FromBytes(std::string name, std::string file,
                                                std::string bytes, std::string& error);
    FontAsset(const FontAsset&) = delete;
    FontAsset& operator=(const FontAsset&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& File() const { return m_file; }

    Metrics MetricsOf(int pixelSize);
    // A code point the font lacks is its missing-glyph box; one that fails is blank.
    const Glyph& GlyphOf(int pixelSize, char32_t code);

    void ClearGlyphCache();
    size_t CachedGlyphCount() const;

private:
    struct Size {
        Metrics Lines;
        std::unordered_map<char32_t, Glyph> Glyphs;
    };

    FontAsset(std::string name, std::string file, std::unique_ptr<FontFace> face);
    Size& SizeOf(int pixelSize);

    std::string m_name;
    std::string m_file;
    std::unique_ptr<FontFace> m_face;
    std::unordered_map<int, Size> m_sizes;
};

}  // namespace Zandrel
