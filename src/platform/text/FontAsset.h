#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Zandrel {

// A TrueType or OpenType font held in memory, and the glyphs rasterised from it so far, per
// pixel size. The glyph cache may be cleared at any time; glyphs are made again when asked for.
class FontAsset {
public:
    struct Glyph {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
        int Advance = 0;
        // Width x Height coverage values, rows top down.
        std::vector<uint8_t> Coverage;
    };
    // Pixels above and below the baseline that every glyph stays within.
    struct Metrics {
        int Ascent = 0;
        int Descent = 0;
    };

    // The font in bytes, read from file; nullptr, and the reason naming the file in error, when
    // they are not a font.
    static std::unique_ptr<FontAsset> FromBytes(std::string name, std::string file,
                                                std::string bytes, std::string& error);
    ~FontAsset();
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
    struct LibraryCloser {
        void operator()(FT_LibraryRec_* library) const;
    };
    struct FaceCloser {
        void operator()(FT_FaceRec_* face) const;
    };

    FontAsset(std::string name, std::string file, std::string bytes);
    Size& SizeOf(int pixelSize);
    void UsePixelSize(int pixelSize);

    std::string m_name;
    std::string m_file;
    // The face reads from these bytes for as long as it lives.
    std::string m_bytes;
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> m_library;
    std::unique_ptr<FT_FaceRec_, FaceCloser> m_face;
    std::unordered_map<int, Size> m_sizes;
    int m_currentSize = 0;
};

}  // namespace Zandrel
