/*
 * Wraps one opened font face and caches what it renders, by pixel size and then by character.
 * FromBytes checks the signature, opens the face and returns null with an error if either fails.
 * After that, lookups fill the cache on first use and answer from it later.
 */
#include "platform/text/FontAsset.h"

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
    // A file shorter than four bytes gives a shorter view, which equals none of the signatures.
    std::string_view head = std::string_view(bytes).substr(0, 4);
    return std::find(FontSignatures.begin(), FontSignatures.end(), head) != FontSignatures.end();
}

}  // namespace

FontAsset::FontAsset(std::string name, std::string file, std::unique_ptr<FontFace> face)
    : m_name(std::move(name)), m_file(std::move(file)), m_face(std::move(face)) {}

std::unique_ptr<FontAsset> FontAsset::FromBytes(std::string name, std::string file,
                                                std::string bytes, std::string& error) {
    if (!HasFontSignature(bytes)) {
        error = Format("'{0}' is not a TrueType or OpenType font", file);
        return nullptr;
    }
    std::unique_ptr<FontFace> face = FontFace::Open(std::move(bytes));
    if (!face) {
        error = Format("'{0}' is a broken font: its tables can not be read", file);
        return nullptr;
    }
    // file is moved only here, since both error messages above still need it.
    return std::unique_ptr<FontAsset>(
        new FontAsset(std::move(name), std::move(file), std::move(face)));
}

FontAsset::Size& FontAsset::SizeOf(int pixelSize) {
    auto found = m_sizes.find(pixelSize);
    if (found == m_sizes.end()) {
        found = m_sizes.emplace(pixelSize, Size{m_face->SizeMetrics(pixelSize), {}}).first;
    }
    return found->second;
}

FontAsset::Metrics FontAsset::MetricsOf(int pixelSize) {
    return SizeOf(pixelSize).Lines;
}

// The reference points into the cache, so it must not be used after ClearGlyphCache.
const FontAsset::Glyph& FontAsset::GlyphOf(int pixelSize, char32_t code) {
    Size& size = SizeOf(pixelSize);
    auto found = size.Glyphs.find(code);
    if (found == size.Glyphs.end()) {
        found = size.Glyphs.emplace(code, m_face->Render(pixelSize, code)).first;
    }
    return found->second;
}

// Drops the line metrics along with the glyphs; the face stays, so the next lookup renders again.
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
