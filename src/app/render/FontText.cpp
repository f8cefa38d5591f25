/*
 * Walks UTF-8 text one code point at a time, takes each glyph from the font and moves a pen by its
 * advance. Measuring and drawing repeat the same walk, which is what keeps widths, ink boxes and
 * drawn pixels in step. Whatever takes a pixel size from a caller raises it to at least 1, itself
 * or through the methods it calls, then asks Face for the font afresh. With no font, the built-in
 * bitmap font stands in at a whole-number scale, sitting wholly above the baseline.
 */
#include "app/render/FontText.h"

#include <algorithm>

#include "app/render/BitmapFont.h"
#include "core/GameEntry.h"
#include "platform/framework/FontManager.h"
#include "platform/text/FontAsset.h"

namespace Zandrel {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The code point starting at text[i], moving i past it; broken sequences read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte tells how many bytes follow. A stray continuation byte (0x80 to 0xBF) gets 0
    // and is replaced on its own, so the walk still moves on by one.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || lead >= 0xF8) {
        return Replacement;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    // E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so it is read again as the next lead:
        // C3 41 gives U+FFFD and then A.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            return Replacement;
        }
        code = code << 6 | (byte(i++) & 0x3F);
    }
    return code;
}

}  // namespace

FontText::FontText(std::string_view fontName) : m_name(fontName) {}

FontText::FontText(FontAsset& font) : m_name(font.Name()), m_font(&font) {}

FontAsset* FontText::Face() const {
    // A font handed to the constructor wins over the name; the name can only be looked up once
    // GameEntry exists.
    if (m_font) {
        return m_font;
    }
    return GameEntry::IsCreated() ? GameEntry::Font().GetFont(m_name) : nullptr;
}

FontText::Span FontText::Measure(FontAsset& face, std::string_view text, int pixelSize) {
    // Starting from 0 keeps Left at or below the pen's start and Right at or above it. A glyph
    // with Left -2, Width 10 and Advance 9 gives -2 and 9, a box 11 wide.
    Span span{0, 0};
    int pen = 0;
    for (size_t i = 0; i < text.size();) {
        const FontAsset::Glyph& glyph = face.GlyphOf(pixelSize, NextCodePoint(text, i));
        if (glyph.Width > 0) {
            span.Left = std::min(span.Left, pen + glyph.Left);
            span.Right = std::max(span.Right, pen + glyph.Left + glyph.Width);
        }
        pen += glyph.Advance;
    }
    // Counts trailing spaces, which have an advance but may have no ink.
    span.Right = std::max(span.Right, pen);
    return span;
}

int FontText::FallbackScale(int pixelSize) {
    // Size 40 gives scale 5, so letters 35 pixels tall; sizes below 16 all give scale 1.
    return std::max(1, pixelSize / 8);
}

void FontText::Draw(Framebuffer& frame, std::string_view text, int x, int y, int pixelSize,
                    Color color) {
    pixelSize = std::max(pixelSize, 1);
    FontAsset* face = Face();
    if (!face) {
        BitmapFont::Draw(frame, text, x, y, FallbackScale(pixelSize), color);
        return;
    }
    // Left is zero or negative, so taking it away moves the pen right until the leftmost ink
    // starts at x.
    DrawRun(frame, text, x - Measure(*face, text, pixelSize).Left, y + Ascent(pixelSize), pixelSize,
            color, frame.Bounds());
}

int FontText::DrawRun(Framebuffer& frame, std::string_view text, int penX, int baseline,
                      int pixelSize, Color color, PixelRect clip) {
    pixelSize = std::max(pixelSize, 1);
    FontAsset* face = Face();
    if (!face) {
        int scale = FallbackScale(pixelSize);
        BitmapFont::Draw(frame, text, penX, baseline - BitmapFont::GlyphHeight * scale, scale,
                         color);
        return penX + BitmapFont::TextWidth(text, scale);
    }
    // Rows are written below without bounds checks, so the caller's clip must first be cut to the
    // picture.
    clip = {std::max(clip.X0, 0), std::max(clip.Y0, 0), std::min(clip.X1, frame.Width()),
            std::min(clip.Y1, frame.Height())};
    uint32_t over = Framebuffer::Pack(color);
    uint32_t alpha = static_cast<uint32_t>(std::clamp(color.a, 0.0f, 1.0f) * 256);
    int pen = penX;
    for (size_t i = 0; i < text.size();) {
        const FontAsset::Glyph& glyph = face->GlyphOf(pixelSize, NextCodePoint(text, i));
        int left = pen + glyph.Left, top = baseline - glyph.Top;
        // The visible columns and rows, counted within the glyph. For a glyph wholly outside the
        // clip the start is not below the end, and the loops do nothing.
        int x0 = std::max(0, clip.X0 - left), x1 = std::min(glyph.Width, clip.X1 - left);
        int y0 = std::max(0, clip.Y0 - top), y1 = std::min(glyph.Height, clip.Y1 - top);
        for (int row = y0; row < y1; ++row) {
            uint32_t* pixels = frame.Row(top + row);
            const uint8_t* coverage = &glyph.Coverage[static_cast<size_t>(row) * glyph.Width];
            for (int column = x0; column < x1; ++column) {
                // Uncovered pixels must be skipped, as the + 1 below would give them a faint tint.
                // It is there so that full coverage, 255, at alpha 256 gives 256 and replaces the
                // pixel entirely.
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

PixelRect FontText::InkBounds(std::string_view text, int penX, int baseline, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    FontAsset* face = Face();
    if (!face) {
        int scale = FallbackScale(pixelSize);
        return {penX, baseline - BitmapFont::GlyphHeight * scale,
                penX + BitmapFont::TextWidth(text, scale), baseline};
    }
    // An empty box at the pen's start. The box only grows from there, so it reaches the baseline
    // even when all the ink lies above it.
    PixelRect bounds{penX, baseline, penX, baseline};
    int pen = penX;
    for (size_t i = 0; i < text.size();) {
        const FontAsset::Glyph& glyph = face->GlyphOf(pixelSize, NextCodePoint(text, i));
        if (glyph.Width > 0 && glyph.Height > 0) {
            int left = pen + glyph.Left, top = baseline - glyph.Top;
            bounds = {std::min(bounds.X0, left), std::min(bounds.Y0, top),
                      std::max(bounds.X1, left + glyph.Width),
                      std::max(bounds.Y1, top + glyph.Height)};
        }
        pen += glyph.Advance;
    }
    return bounds;
}

// Unlike TextWidth, this ignores ink that hangs out past the pen, so it equals the distance
// DrawRun moves the pen.
int FontText::Advance(std::string_view text, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    FontAsset* face = Face();
    if (!face) {
        return BitmapFont::TextWidth(text, FallbackScale(pixelSize));
    }
    int pen = 0;
    for (size_t i = 0; i < text.size();) {
        pen += face->GlyphOf(pixelSize, NextCodePoint(text, i)).Advance;
    }
    return pen;
}

int FontText::Ascent(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    FontAsset* face = Face();
    return face ? face->MetricsOf(pixelSize).Ascent
                : BitmapFont::GlyphHeight * FallbackScale(pixelSize);
}

int FontText::Descent(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    FontAsset* face = Face();
    return face ? face->MetricsOf(pixelSize).Descent : 0;
}

int FontText::TextWidth(std::string_view text, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    FontAsset* face = Face();
    if (!face) {
        return BitmapFont::TextWidth(text, FallbackScale(pixelSize));
    }
    Span span = Measure(*face, text, pixelSize);
    return span.Right - span.Left;
}

int FontText::LineHeight(int pixelSize) {
    return Ascent(pixelSize) + Descent(pixelSize);
}

}  // namespace Zandrel
