/*
 * Turns a font held in memory into pixel metrics and coverage bitmaps through FreeType. Open
 * gathers the bytes, the library and the face in one Impl, or fails as a whole. SizeMetrics and
 * Render share that one face, so each selects its pixel size before reading anything from it.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace Zandrel {

namespace {

// FreeType's 26.6 fixed point has 64 units to a pixel; adding 63 before the shift rounds up, so 64
// gives 1 and 65 gives 2.
int CeilPixels(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

}  // namespace

struct FontFace::Impl {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    // The face reads from these for as long as it lives.
    std::string Bytes;
    int CurrentSize = 0;

    // The face goes before its library, and both before Bytes. Either may still be null when Open
    // gave up half way.
    ~Impl() {
        if (Face) {
            FT_Done_Face(Face);
        }
        if (Library) {
            FT_Done_FreeType(Library);
        }
    }

    void SetSize(int pixelSize) {
        if (CurrentSize != pixelSize) {
            FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(pixelSize));
            CurrentSize = pixelSize;
        }
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(std::string bytes) {
    auto impl = std::make_unique<Impl>();
    // Moved in before the address is taken: FreeType does not copy the bytes, and moving a short
    // string later could change where they lie.
    impl->Bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(impl->Bytes.data());
    if (FT_Init_FreeType(&impl->Library) != 0 ||
        FT_New_Memory_Face(impl->Library, data, static_cast<FT_Long>(impl->Bytes.size()), 0,
                           &impl->Face) != 0 ||
        !FT_IS_SCALABLE(impl->Face)) {
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

FontFace::Metrics FontFace::SizeMetrics(int pixelSize) {
    m_impl->SetSize(pixelSize);
    FT_Face face = m_impl->Face;
    const FT_Size_Metrics& metrics = face->size->metrics;
    // The line box spans every glyph's outline, so accented capitals stay inside it too.
    FT_Pos top = FT_MulFix(face->bbox.yMax, metrics.y_scale);
    // Negative below the baseline, so the lower value is picked and then negated: -260 units
    // become a descent of 5 pixels.
    FT_Pos bottom = FT_MulFix(face->bbox.yMin, metrics.y_scale);
    return {CeilPixels(std::max(metrics.ascender, top)),
            CeilPixels(-std::min(metrics.descender, bottom))};
}

FontGlyph FontFace::Render(int pixelSize, char32_t code) {
    m_impl->SetSize(pixelSize);
    FontGlyph glyph;
    // Unhinted, so no glyph is pushed out of the outline's box the line box is made from.
    if (FT_Load_Char(m_impl->Face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = m_impl->Face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Width = static_cast<int>(bitmap.width);
    glyph.Height = static_cast<int>(bitmap.rows);
    // Rounded to the nearest pixel: an advance of 95 units gives 1, 96 gives 2.
    glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.Coverage.resize(static_cast<size_t>(glyph.Width) * glyph.Height);
    for (int row = 0; row < glyph.Height; ++row) {
        // Source rows lie pitch bytes apart, which can differ from the width; Coverage holds them
        // packed.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.Width,
                  &glyph.Coverage[static_cast<size_t>(row) * glyph.Width]);
    }
    return glyph;
}

}  // namespace Zandrel
