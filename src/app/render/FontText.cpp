#include "app/render/FontText.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "app/render/BitmapFont.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

struct FontFile {
    std::string_view Name;
    std::string_view File;
};

// The fonts the game names, by the file a system installs them as.
constexpr std::array<FontFile, 1> KnownFonts = {{
    {"LiberationSans SDF", "LiberationSans-Regular.ttf"},
}};

constexpr std::array<std::string_view, 7> FontFolders = {
    "/usr/share/fonts/truetype/liberation",
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/liberation",
    "/usr/share/fonts/liberation-sans",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/truetype",
    "/usr/local/share/fonts",
};

constexpr char32_t Replacement = 0xFFFD;

// The code point starting at text[i], moving i past it; broken sequences read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) {
        return lead;
    }
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || lead >= 0xF8) {
        return Replacement;
    }
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            return Replacement;
        }
        code = code << 6 | (byte(i++) & 0x3F);
    }
    return code;
}

}  // namespace

FontText::FontText(std::string_view fontName) {
    Open(fontName, FindFile(fontName));
}

FontText::FontText(std::string_view fontName, const std::string& file) {
    Open(fontName, file);
}

FontText::~FontText() = default;

std::string FontText::FindFile(std::string_view fontName) {
    auto known = std::find_if(KnownFonts.begin(), KnownFonts.end(),
                              [fontName](const FontFile& font) { return font.Name == fontName; });
    if (known == KnownFonts.end()) {
        return {};
    }
    for (std::string_view folder : FontFolders) {
        std::filesystem::path path = std::filesystem::path(folder) / known->File;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            return path.string();
        }
    }
    return {};
}

void FontText::Open(std::string_view fontName, const std::string& file) {
    m_face = FontFace::Open(file);
    if (!m_face) {
        Log::Warning("font {0} not found (looked for '{1}'); drawing text with the bitmap font",
                     fontName, file);
    }
}

FontText::Size& FontText::SizeOf(int pixelSize) {
    auto found = m_sizes.find(pixelSize);
    if (found != m_sizes.end()) {
        return found->second;
    }
    Size& size = m_sizes[pixelSize];
    FontFace::Metrics metrics = m_face->SizeMetrics(pixelSize);
    size.Ascent = metrics.Ascent;
    size.Descent = metrics.Descent;
    return size;
}

const FontText::Glyph& FontText::GlyphOf(Size& size, int pixelSize, char32_t code) {
    auto found = size.Glyphs.find(code);
    if (found != size.Glyphs.end()) {
        return found->second;
    }
    return size.Glyphs.emplace(code, m_face->Render(pixelSize, code)).first->second;
}

FontText::Span FontText::Measure(std::string_view text, int pixelSize) {
    Size& size = SizeOf(pixelSize);
    Span span{0, 0};
    int pen = 0;
    for (size_t i = 0; i < text.size();) {
        const Glyph& glyph = GlyphOf(size, pixelSize, NextCodePoint(text, i));
        if (glyph.Width > 0) {
            span.Left = std::min(span.Left, pen + glyph.Left);
            span.Right = std::max(span.Right, pen + glyph.Left + glyph.Width);
        }
        pen += glyph.Advance;
    }
    span.Right = std::max(span.Right, pen);
    return span;
}

int FontText::FallbackScale(int pixelSize) {
    return std::max(1, pixelSize / 8);
}

void FontText::Draw(Framebuffer& frame, std::string_view text, int x, int y, int pixelSize,
                    Color color) {
    pixelSize = std::max(pixelSize, 1);
    if (!m_face) {
        BitmapFont::Draw(frame, text, x, y, FallbackScale(pixelSize), color);
        return;
    }
    DrawRun(frame, text, x - Measure(text, pixelSize).Left, y + Ascent(pixelSize), pixelSize, color,
            frame.Bounds());
}

int FontText::DrawRun(Framebuffer& frame, std::string_view text, int penX, int baseline,
                      int pixelSize, Color color, PixelRect clip) {
    pixelSize = std::max(pixelSize, 1);
    if (!m_face) {
        int scale = FallbackScale(pixelSize);
        BitmapFont::Draw(frame, text, penX, baseline - BitmapFont::GlyphHeight * scale, scale,
                         color);
        return penX + BitmapFont::TextWidth(text, scale);
    }
    clip = {std::max(clip.X0, 0), std::max(clip.Y0, 0), std::min(clip.X1, frame.Width()),
            std::min(clip.Y1, frame.Height())};
    Size& size = SizeOf(pixelSize);
    uint32_t over = Framebuffer::Pack(color);
    uint32_t alpha = static_cast<uint32_t>(std::clamp(color.a, 0.0f, 1.0f) * 256);
    int pen = penX;
    for (size_t i = 0; i < text.size();) {
        const Glyph& glyph = GlyphOf(size, pixelSize, NextCodePoint(text, i));
        int left = pen + glyph.Left, top = baseline - glyph.Top;
        int x0 = std::max(0, clip.X0 - left), x1 = std::min(glyph.Width, clip.X1 - left);
        int y0 = std::max(0, clip.Y0 - top), y1 = std::min(glyph.Height, clip.Y1 - top);
        for (int row = y0; row < y1; ++row) {
            uint32_t* pixels = frame.Row(top + row);
            const uint8_t* coverage = &glyph.Coverage[static_cast<size_t>(row) * glyph.Width];
            for (int column = x0; column < x1; ++column) {
                if (uint32_t c = coverage[column]) {
                    pixels[left + column] =
                        Framebuffer::Blend(pixels[left + column], over, (c + 1) * alpha >> 8);
                }
            }
        }
        pen += glyph.Advance;
    }
    return pen;
}

int FontText::Advance(std::string_view text, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (!m_face) {
        return BitmapFont::TextWidth(text, FallbackScale(pixelSize));
    }
    Size& size = SizeOf(pixelSize);
    int pen = 0;
    for (size_t i = 0; i < text.size();) {
        pen += GlyphOf(size, pixelSize, NextCodePoint(text, i)).Advance;
    }
    return pen;
}

int FontText::Ascent(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    return m_face ? SizeOf(pixelSize).Ascent : BitmapFont::GlyphHeight * FallbackScale(pixelSize);
}

int FontText::Descent(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    return m_face ? SizeOf(pixelSize).Descent : 0;
}

int FontText::TextWidth(std::string_view text, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (!m_face) {
        return BitmapFont::TextWidth(text, FallbackScale(pixelSize));
    }
    Span span = Measure(text, pixelSize);
    return span.Right - span.Left;
}

int FontText::LineHeight(int pixelSize) {
    return Ascent(pixelSize) + Descent(pixelSize);
}

}  // namespace Zandrel
