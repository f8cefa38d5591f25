// The page's FontFace: the font file is handed to the browser, which rasterises its glyphs on a
// canvas; the line box is read from the file's own tables, as the desktop's rasteriser reads it.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/text/FontFace.h"

namespace Zandrel {

namespace {

// Adds the font to the page under a family name of its own; false when the browser cannot
// read it. A font made from bytes is ready at once, so glyphs can be drawn in the same frame.
// clang-format off
EM_JS(int, zandrel_font_add, (int id, const char* bytes, int size), {
    const face = new FontFace('zandrel-font-' + id, HEAPU8.slice(bytes, bytes + size));
    if (face.status === 'error') {
        return 0;
    }
    document.fonts.add(face);
    if (!Module.zandrelGlyphs) {
        const canvas = document.createElement('canvas');
        Module.zandrelGlyphs = canvas.getContext('2d', {willReadFrequently : true});
    }
    return 1;
});
// clang-format on

// The glyph's box from the pen on the baseline and its advance: left, top, width, height,
// advance.
// clang-format off
EM_JS(void, zandrel_font_measure, (int id, int pixelSize, int code, int* box), {
    const context = Module.zandrelGlyphs;
    context.font = pixelSize + 'px zandrel-font-' + id;
    const text = String.fromCodePoint(code);
    const metrics = context.measureText(text);
    const left = Math.floor(-metrics.actualBoundingBoxLeft);
    const right = Math.ceil(metrics.actualBoundingBoxRight);
    const top = Math.ceil(metrics.actualBoundingBoxAscent);
    const bottom = Math.ceil(metrics.actualBoundingBoxDescent);
    const values = [
        left, top, Math.max(0, right - left), Math.max(0, top + bottom), Math.round(metrics.width)
    ];
    HEAP32.set(values, box >> 2);
});
// clang-format on

// The glyph's coverage, one byte a pixel of its box.
// clang-format off
EM_JS(void, zandrel_font_draw, (int id, int pixelSize, int code, int left, int top, int width,
                                int height, uint8_t* coverage), {
    const context = Module.zandrelGlyphs;
    const canvas = context.canvas;
    if (canvas.width < width || canvas.height < height) {
        canvas.width = Math.max(canvas.width, width);
        canvas.height = Math.max(canvas.height, height);
    }
    context.clearRect(0, 0, width, height);
    context.font = pixelSize + 'px zandrel-font-' + id;
    context.fillStyle = '#fff';
    context.textBaseline = 'alphabetic';
    context.fillText(String.fromCodePoint(code), -left, top);
    const pixels = context.getImageData(0, 0, width, height).data;
    for (let i = 0; i < width * height; i++) {
        HEAPU8[coverage + i] = pixels[4 * i + 3];
    }
});
// clang-format on

uint32_t Big(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

int16_t Signed16(std::string_view bytes, size_t at) {
    return static_cast<int16_t>(Big(bytes, at, 2));
}

// Where the table of that tag starts in the font file; 0 when the file has none.
size_t TableAt(std::string_view bytes, std::string_view tag, size_t needed) {
    if (bytes.size() < 12) {
        return 0;
    }
    uint32_t tables = Big(bytes, 4, 2);
    for (uint32_t i = 0; i < tables && 12 + 16 * (i + 1) <= bytes.size(); ++i) {
        size_t record = 12 + 16 * i;
        size_t offset = Big(bytes, record + 8, 4);
        if (bytes.substr(record, 4) == tag && offset + needed <= bytes.size()) {
            return offset;
        }
    }
    return 0;
}

}  // namespace

struct FontFace::Impl {
    int Id = 0;
    // Font units: the em, the outline box's top and bottom, and the line's ascender and
    // descender.
    int UnitsPerEm = 0;
    int Top = 0;
    int Bottom = 0;
    int Ascender = 0;
    int Descender = 0;
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(std::string bytes) {
    size_t head = TableAt(bytes, "head", 54);
    size_t hhea = TableAt(bytes, "hhea", 8);
    if (head == 0 || hhea == 0) {
        return nullptr;
    }
    static int faces = 0;
    auto impl = std::make_unique<Impl>();
    impl->Id = ++faces;
    impl->UnitsPerEm = static_cast<int>(Big(bytes, head + 18, 2));
    impl->Bottom = Signed16(bytes, head + 38);
    impl->Top = Signed16(bytes, head + 42);
    impl->Ascender = Signed16(bytes, hhea + 4);
    impl->Descender = Signed16(bytes, hhea + 6);
    if (impl->UnitsPerEm <= 0 ||
        !zandrel_font_add(impl->Id, bytes.data(), static_cast<int>(bytes.size()))) {
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

FontFace::Metrics FontFace::SizeMetrics(int pixelSize) {
    const Impl& face = *m_impl;
    double scale = static_cast<double>(pixelSize) / face.UnitsPerEm;
    // The line box spans every glyph's outline, so accented capitals stay inside it too.
    return {static_cast<int>(std::ceil(std::max(face.Ascender, face.Top) * scale)),
            static_cast<int>(std::ceil(-std::min(face.Descender, face.Bottom) * scale))};
}

FontGlyph FontFace::Render(int pixelSize, char32_t code) {
    int box[5] = {};
    zandrel_font_measure(m_impl->Id, pixelSize, static_cast<int>(code), box);
    FontGlyph glyph;
    glyph.Left = box[0];
    glyph.Top = box[1];
    glyph.Width = box[2];
    glyph.Height = box[3];
    glyph.Advance = box[4];
    glyph.Coverage.resize(static_cast<size_t>(glyph.Width) * glyph.Height);
    if (!glyph.Coverage.empty()) {
        zandrel_font_draw(m_impl->Id, pixelSize, static_cast<int>(code), glyph.Left, glyph.Top,
                          glyph.Width, glyph.Height, glyph.Coverage.data());
    }
    return glyph;
}

}  // namespace Zandrel
