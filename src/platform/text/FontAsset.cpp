#include "platform/text/FontAsset.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/framework/Format.h"

namespace Zandrel {

namespace {

// The first four bytes of a TrueType, OpenType or font collection file.
constexpr std::array<std::string_view, 4> FontSignatures = {std::string_view("\x00\x01\x00\x00", 4),
                                                            "true", "OTTO", "ttcf"};

bool HasFontSignature(const std::string& bytes) {
    std::string_view head = std::string_view(bytes).substr(0, 4);
    return std::find(FontSignatures.begin(), FontSignatures.end(), head) != FontSignatures.end();
}

int CeilPixels(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

}  // namespace

void FontAsset::LibraryCloser::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

void FontAsset::FaceCloser::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

FontAsset::FontAsset(std::string name, std::string file, std::string bytes)
    : m_name(std::move(name)), m_file(std::move(file)), m_bytes(std::move(bytes)) {}

FontAsset::~FontAsset() {
    // The face before the library that made it.
    m_face.reset();
}

std::unique_ptr<FontAsset> FontAsset::FromBytes(std::string name, std::string file,
                                                std::string bytes, std::string& error) {
    if (!HasFontSignature(bytes)) {
        error = Format("'{0}' is not a TrueType or OpenType font", file);
        return nullptr;
    }
    std::unique_ptr<FontAsset> font(
        new FontAsset(std::move(name), std::move(file), std::move(bytes)));
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = Format("'{0}' can not be opened: the font library did not start", font->m_file);
        return nullptr;
    }
    font->m_library.reset(library);
    FT_Face face = nullptr;
    const auto* data = reinterpret_cast<const FT_Byte*>(font->m_bytes.data());
    FT_Error opened =
        FT_New_Memory_Face(library, data, static_cast<FT_Long>(font->m_bytes.size()), 0, &face);
    if (opened != 0 || !FT_IS_SCALABLE(face)) {
        if (face) {
            FT_Done_Face(face);
        }
        error = Format("'{0}' is a broken font: its tables can not be read", font->m_file);
        return nullptr;
    }
    font->m_face.reset(face);
    return font;
}

void FontAsset::UsePixelSize(int pixelSize) {
    if (m_currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(m_face.get(), 0, static_cast<FT_UInt>(pixelSize));
        m_currentSize = pixelSize;
    }
}

FontAsset::Size& FontAsset::SizeOf(int pixelSize) {
    auto found = m_sizes.find(pixelSize);
    if (found != m_sizes.end()) {
        return found->second;
    }
    UsePixelSize(pixelSize);
    const FT_Size_Metrics& metrics = m_face->size->metrics;
    Size& size = m_sizes[pixelSize];
    // The line box spans every glyph's outline, so accented capitals stay inside it too.
    FT_Pos top = FT_MulFix(m_face->bbox.yMax, metrics.y_scale);
    FT_Pos bottom = FT_MulFix(m_face->bbox.yMin, metrics.y_scale);
    size.Lines.Ascent = CeilPixels(std::max(metrics.ascender, top));
    size.Lines.Descent = CeilPixels(-std::min(metrics.descender, bottom));
    return size;
}

FontAsset::Metrics FontAsset::MetricsOf(int pixelSize) {
    return SizeOf(pixelSize).Lines;
}

const FontAsset::Glyph& FontAsset::GlyphOf(int pixelSize, char32_t code) {
    Size& size = SizeOf(pixelSize);
    auto found = size.Glyphs.find(code);
    if (found != size.Glyphs.end()) {
        return found->second;
    }
    Glyph& glyph = size.Glyphs[code];
    UsePixelSize(pixelSize);
    // Unhinted, so no glyph is pushed out of the outline's box the line box is made from.
    if (FT_Load_Char(m_face.get(), code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Width = static_cast<int>(bitmap.width);
    glyph.Height = static_cast<int>(bitmap.rows);
    glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.Coverage.resize(static_cast<size_t>(glyph.Width) * glyph.Height);
    for (int row = 0; row < glyph.Height; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.Width,
                  &glyph.Coverage[static_cast<size_t>(row) * glyph.Width]);
    }
    return glyph;
}

void FontAsset::ClearGlyphCache() {
    m_sizes.clear();
}

size_t FontAsset::CachedGlyphCount() const {
    size_t count = 0;
    for (const auto& [pixelSize, size] : m_sizes) {
        count += size.Glyphs.size();
    }
    return count;
}

}  // namespace Zandrel
