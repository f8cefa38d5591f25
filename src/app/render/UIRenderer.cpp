/*
 * Turns canvas elements into a flat list of marks (images, glyph runs and inline sprites) and
 * paints that list into a framebuffer, whole or band by band. Clear empties the list, LayOut
 * appends to it in drawing order, and Paint reads it, so one layout can serve several bands. The
 * marks point at the canvas's elements and view its text, which must therefore stay unchanged
 * until painting is done. Changes compares the laid out marks with those of its previous call and
 * returns the rectangle that needs painting again.
 */
#include "app/render/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/render/PixelRun.h"
#include "flow/ProcedurePreload.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace Zandrel {

namespace {

// Boxes that do not meet give an end at or before a start, which the pixel loops take as nothing
// to do.
PixelRect Intersect(PixelRect a, PixelRect b) {
    return {std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1), std::min(a.Y1, b.Y1)};
}

// The pixels whose centres lie in the box.
PixelRect PixelsOf(const Rect2D& box) {
    // Pixel n has its centre at n + 0.5, so a box from 1.5 to 3.5 gives 1 and 3: pixels 1 and 2.
    // The end is exclusive, so adjoining boxes share no pixel. The clamp keeps huge values within
    // the range of int.
    auto edge = [](float v) {
        return static_cast<int>(std::clamp(std::ceil(v - 0.5f), -1e6f, 1e6f));
    };
    return {edge(box.Min.x), edge(box.Min.y), edge(box.Max.x), edge(box.Max.y)};
}

// The smallest rectangle holding both; an empty one adds nothing.
PixelRect Unite(PixelRect a, PixelRect b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.X0, b.X0), std::min(a.Y0, b.Y0), std::max(a.X1, b.X1), std::max(a.Y1, b.Y1)};
}

bool SameRect(PixelRect a, PixelRect b) {
    return a.X0 == b.X0 && a.Y0 == b.Y0 && a.X1 == b.X1 && a.Y1 == b.Y1;
}

// One is 256 rather than 255, so that a multiply and a shift by 8 leave a channel unchanged: 255 *
// 256 >> 8 is 255.
uint32_t Scale256(float value) {
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 256 + 0.5f);
}

// The largest rectangle of the sprite's shape centred in rect.
Rect2D Fitted(const Rect2D& rect, const Sprite& sprite) {
    Vector2 size = rect.Size();
    float aspect = static_cast<float>(sprite.Width) / static_cast<float>(sprite.Height);
    // The side that is too long gives way: a square sprite in a 200 by 100 rectangle becomes 100
    // by 100, with 50 free on either side.
    Vector2 fitted = size.x > size.y * aspect ? Vector2{size.y * aspect, size.y}
                                              : Vector2{size.x, size.x / aspect};
    Vector2 centre = (rect.Min + rect.Max) * 0.5f;
    return {centre - fitted * 0.5f, centre + fitted * 0.5f};
}

// Multiplies a sprite pixel by the tint (each channel 0..256) and blends it by its own alpha
// times alpha256. A clear texel leaves the pixel and a solid one covers it, as the blend would.
[[gnu::always_inline]] inline uint32_t BlendTexel(uint32_t under, uint32_t texel,
                                                  const uint32_t tint[3], uint32_t alpha256) {
    // Maps to 0..256, so a solid texel at full alpha gives 255 * 256 / 255 = 256 and takes the
    // covering path below; a texel alpha of 128 gives 128.
    uint32_t a = (texel >> 24) * alpha256 / 255;
    if (a == 0) {
        return under | 0xFF000000u;
    }
    uint32_t r = (texel & 0xFF) * tint[0] >> 8;
    uint32_t g = (texel >> 8 & 0xFF) * tint[1] >> 8;
    uint32_t b = (texel >> 16 & 0xFF) * tint[2] >> 8;
    if (a == 256) {
        return r | g << 8 | b << 16 | 0xFF000000u;
    }
    return Framebuffer::Blend(under, r | g << 8 | b << 16, a);
}

// The sprite stretched over the pixel box (x, y, width, height), cut to clip.
void DrawSpriteBox(Framebuffer& frame, const Sprite& sprite, int x, int y, int width, int height,
                   uint32_t alpha256, PixelRect clip) {
    const uint32_t white[3] = {256, 256, 256};
    // Only the loops are cut. The sprite position is still measured from the uncut x and y, so a
    // clipped sprite does not shift: with 32 sprite rows over 16 pixels, the fourth row reads
    // sprite row 6. A zero width or height leaves the box empty, so the divisions below are not
    // reached.
    PixelRect box = Intersect({x, y, x + width, y + height}, clip);
    for (int row = box.Y0; row < box.Y1; ++row) {
        int sy = (row - y) * sprite.Height / height;
        uint32_t* pixels = frame.Row(row);
        for (int column = box.X0; column < box.X1; ++column) {
            int sx = (column - x) * sprite.Width / width;
            pixels[column] = BlendTexel(pixels[column], sprite.At(sx, sy), white, alpha256);
        }
    }
}

// An upright image filled whole or along one axis: its local y follows the row alone, and each
// column's sprite column was found once for every band. Only the band's columns are written.
void DrawUpright(Framebuffer& frame, PixelRect box, PixelRect band, const Affine2D& toLocal,
                 const Rect2D& rect, const UIImage& image, const int* columns, int first,
                 int columnCount, bool oneToOne, const uint32_t tint[3], uint32_t alpha256,
                 uint32_t solid) {
    const Sprite* sprite = image.Sprite.get();
    // A vertical fill asks v alone.
    const bool byRow = image.Fill == ImageFill::Vertical;
    const int from = std::max(first, band.X0);
    const int end = std::min(first + columnCount, band.X1);
    if (from >= end) {
        return;
    }
    // The column table starts at the image's first filled column, not at the band's, so a band
    // further right has to skip into it.
    const size_t skipped = static_cast<size_t>(from - first);
    const size_t count = static_cast<size_t>(end - from);
    const float height = rect.Size().y;
    // One buffer per thread, as bands may be painted at the same time; it keeps its memory from
    // image to image.
    thread_local std::vector<uint32_t> row;
    row.resize(count);
    for (int y = box.Y0; y < box.Y1; ++y) {
        // Any column would do for x here, because an upright image's local y does not change along
        // a row.
        float v = (toLocal.Apply({box.X0 + 0.5f, y + 0.5f}).y - rect.Min.y) / height;
        if (v < 0 || v >= 1 || (byRow && !image.IsFilled(0, v))) {
            continue;
        }
        uint32_t* pixels = frame.Row(y) + from;
        if (sprite == nullptr) {
            PixelRun::BlendColor(pixels, static_cast<int>(count), solid, alpha256);
            continue;
        }
        // Sprite rows run down, local v runs up.
        int sy = std::min(static_cast<int>((1 - v) * sprite->Height), sprite->Height - 1);
        const uint32_t* texels = &sprite->Pixels[static_cast<size_t>(sy) * sprite->Width];
        if (!oneToOne) {
            for (size_t i = 0; i < count; ++i) {
                row[i] = texels[columns[skipped + i]];
            }
        }
        // At one to one the sprite's own row is read in place, from the column that belongs to the
        // band's first pixel; otherwise the row gathered above is used.
        PixelRun::BlendTexels(pixels, oneToOne ? texels + columns[skipped] : row.data(),
                              static_cast<int>(count), tint, alpha256);
    }
}

}  // namespace

// Opens the font at the first call. Text marks come from a layout that has already called this, so
// painting them finds the font open and does not create it from several threads.
FontText& UIRenderer::Font() {
    if (!m_font) {
        m_font.emplace(ProcedurePreload::FontName);
    }
    return *m_font;
}

// Draws one canvas by itself: marks laid out earlier are dropped, and the whole frame is painted
// as a single band.
void UIRenderer::Draw(UICanvas& canvas, Framebuffer& frame, SpriteCache* sprites) {
    Clear();
    LayOut(canvas, {static_cast<float>(frame.Width()), static_cast<float>(frame.Height())},
           sprites);
    Paint(frame, frame.Bounds());
}

// Both go together, since the marks hold offsets into the column table. LayOut does not call this,
// so several canvases can be laid out one over another after a single Clear.
void UIRenderer::Clear() {
    m_marks.clear();
    m_columns.clear();
}

// Rebuilds the canvas for the picture's size before reading its elements. An element's image is
// added before its text, so the text lies on top. Without a sprite cache, inline sprites are left
// out of the text.
void UIRenderer::LayOut(UICanvas& canvas, Vector2 pictureSize, SpriteCache* sprites) {
    canvas.Rebuild(pictureSize);
    for (const UICanvas::Element& element : canvas.Elements()) {
        if (element.Image) {
            m_marks.push_back(
                {&element, {}, nullptr, 0, 0, 0, 0, 0, {}, {}, FindColumns(element, pictureSize)});
        }
        if (element.Text) {
            LayOutText(element, pictureSize, sprites);
        }
    }
}

bool UIRenderer::CanPaintInBands() {
    return Font().HasFace();
}

// Paints the marks in list order, so later ones cover earlier ones. Only pixels inside both the
// band and the frame are written, which lets separate bands be painted independently from the same
// marks.
void UIRenderer::Paint(Framebuffer& frame, PixelRect band) {
    band = Intersect(band, frame.Bounds());
    for (const Mark& mark : m_marks) {
        if (mark.Image) {
            DrawImage(mark, frame, band);
        } else if (mark.InlineSprite) {
            DrawSpriteBox(frame, *mark.InlineSprite, mark.X, mark.Y, mark.Width, mark.Height,
                          Scale256(mark.Tint.a), Intersect(mark.Clip, band));
        } else {
            // Every glyph was made while laying out, so painting only reads the font.
            Font().DrawRun(frame, mark.Text, mark.X, mark.Y, mark.PixelSize, mark.Tint,
                           Intersect(mark.Clip, band));
        }
    }
}

// Adds the images' costs as differences between rows, so a running sum over the changes gives the
// cost of each row. A sprite 100 pixels wide on rows 10 to 19 adds 200 at entry 10 and takes 200
// off at entry 20. An image reaching the bottom writes at picture.Y1, so the vector needs an entry
// past the last row. Text and inline sprites are not counted.
void UIRenderer::AddRowCostChanges(PixelRect picture, std::vector<float>& changes) const {
    // A sprite's pixel is tinted and blended by its own alpha, about twice a plain colour's.
    constexpr float SpritePixels = 2;
    for (const Mark& mark : m_marks) {
        Rect2D rect;
        Affine2D toLocal;
        PixelRect box;
        if (!mark.Image || !PlaceImage(*mark.Image, rect, toLocal, box)) {
            continue;
        }
        box = Intersect(box, picture);
        if (box.IsEmpty()) {
            continue;
        }
        const float cost =
            static_cast<float>(box.X1 - box.X0) * (mark.Image->Image->Sprite ? SpritePixels : 1);
        changes[box.Y0] += cost;
        changes[box.Y1] -= cost;
    }
}

// Finds the image's rectangle in local units, the transform from screen to local, and the pixels
// to visit. False means there is nothing to paint, and the outputs are then not to be used. The
// box is cut to the element's clip but not to the picture, so callers do that themselves.
bool UIRenderer::PlaceImage(const UICanvas::Element& element, Rect2D& rect, Affine2D& toLocal,
                            PixelRect& box) {
    const UIImage& image = *element.Image;
    const Sprite* sprite = image.Sprite.get();
    rect = sprite && image.PreserveAspect ? Fitted(element.Local, *sprite) : element.Local;
    Vector2 size = rect.Size();
    // Refusing empty sizes here is what lets the callers divide by the width and height.
    if (element.Alpha * image.Color.a <= 0 || size.x <= 0 || size.y <= 0 ||
        !element.ToScreen.Invert(toLocal)) {
        return false;
    }
    // For a turned image these bounds are larger than the image itself, so the drawing loop still
    // tests each pixel.
    box = Intersect(PixelsOf(element.ToScreen.MapBounds(rect)), PixelsOf(element.Clip));
    return true;
}

// The steps along a row start where the image enters the picture, whatever the band, so a band
// cut in columns paints what the whole picture would; an upright image's local x follows the
// column alone (its u the same on every row), and its filled columns are one run, as u moves one
// way along the row.
UIRenderer::UprightColumns UIRenderer::FindColumns(const UICanvas::Element& element,
                                                   Vector2 pictureSize) {
    const UIImage& image = *element.Image;
    Rect2D rect;
    Affine2D toLocal;
    PixelRect box;
    // A radial fill depends on both axes, and a nonzero B or C means that local x or y mixes rows
    // with columns. Such images get the default result and are drawn pixel by pixel in DrawImage.
    if (!PlaceImage(element, rect, toLocal, box) || image.Fill == ImageFill::Radial ||
        toLocal.B != 0 || toLocal.C != 0) {
        return {};
    }
    box = Intersect(box, {0, box.Y0, static_cast<int>(pictureSize.x), box.Y1});
    const Sprite* sprite = image.Sprite.get();
    // A horizontal fill asks u alone.
    const bool byColumn = image.Fill == ImageFill::Horizontal;
    // First begins past the last column so that the minimum below can find it. The table is
    // referred to by offset, not by pointer, because it may move in memory as later images add to
    // it.
    UprightColumns found{true, box.X1, m_columns.size(), 0, true};
    const float width = rect.Size().x;
    Vector2 local = toLocal.Apply({box.X0 + 0.5f, box.Y0 + 0.5f});
    for (int x = box.X0; x < box.X1; ++x, local += Vector2{toLocal.A, toLocal.B}) {
        float u = (local.x - rect.Min.x) / width;
        if (u >= 0 && u < 1 && (!byColumn || image.IsFilled(u, 0))) {
            found.First = std::min(found.First, x);
            // Without a sprite the entry is a placeholder: only the number of columns matters for
            // a plain colour.
            m_columns.push_back(
                sprite ? std::min(static_cast<int>(u * sprite->Width), sprite->Width - 1) : 0);
        }
    }
    found.Count = m_columns.size() - found.Start;
    // A sprite drawn at its own size reads each row's texels as they lie.
    for (size_t i = 1; i < found.Count; ++i) {
        // Sprite columns 4, 5, 6 pass, while a stretched 4, 4, 5 or a mirrored 6, 5, 4 does not.
        found.OneToOne = found.OneToOne &&
                         m_columns[found.Start + i] == m_columns[found.Start] + static_cast<int>(i);
    }
    return found;
}

// Places the image again from its element, then takes the quick path if LayOut found its columns,
// or else walks the box pixel by pixel.
void UIRenderer::DrawImage(const Mark& mark, Framebuffer& frame, PixelRect band) {
    const UICanvas::Element& element = *mark.Image;
    const UIImage& image = *element.Image;
    float alpha = element.Alpha * image.Color.a;
    const Sprite* sprite = image.Sprite.get();
    Rect2D rect;
    Affine2D toLocal;
    PixelRect box;
    if (!PlaceImage(element, rect, toLocal, box)) {
        return;
    }
    // Cut to the band's rows only (see FindColumns).
    box = Intersect(box, {frame.Bounds().X0, band.Y0, frame.Bounds().X1, band.Y1});
    Vector2 size = rect.Size();
    const uint32_t tint[3] = {Scale256(image.Color.r), Scale256(image.Color.g),
                              Scale256(image.Color.b)};
    uint32_t alpha256 = Scale256(alpha);
    // Packed as opaque; the image's transparency is applied through alpha256 alone.
    uint32_t solid = Framebuffer::Pack({image.Color.r, image.Color.g, image.Color.b, 1});
    if (const UprightColumns& columns = mark.Columns; columns.Upright) {
        DrawUpright(frame, box, band, toLocal, rect, image, m_columns.data() + columns.Start,
                    columns.First, static_cast<int>(columns.Count), columns.OneToOne, tint,
                    alpha256, solid);
        return;
    }
    for (int y = box.Y0; y < box.Y1; ++y) {
        uint32_t* pixels = frame.Row(y);
        // Local position is worked out once per row at a pixel centre, then moved by a constant
        // step for each pixel to the right.
        Vector2 local = toLocal.Apply({box.X0 + 0.5f, y + 0.5f});
        for (int x = box.X0; x < box.X1; ++x, local += Vector2{toLocal.A, toLocal.B}) {
            // Columns outside the band are skipped but still stepped over. Starting at the band's
            // edge instead would round the position differently and could show a seam between
            // bands.
            if (x < band.X0 || x >= band.X1) {
                continue;
            }
            float u = (local.x - rect.Min.x) / size.x, v = (local.y - rect.Min.y) / size.y;
            // Drops the corners of the box that a turned image does not reach, and the unfilled
            // part of the image.
            if (u < 0 || u >= 1 || v < 0 || v >= 1 || !image.IsFilled(u, v)) {
                continue;
            }
            if (sprite == nullptr) {
                pixels[x] = Framebuffer::Blend(pixels[x], solid, alpha256);
                continue;
            }
            // Sprite rows run down, local v runs up.
            int sx = std::min(static_cast<int>(u * sprite->Width), sprite->Width - 1);
            // With 32 sprite rows, v = 0.9 reads row 3. At v = 0 the product is 32, one past the
            // end, so it is held to 31.
            int sy = std::min(static_cast<int>((1 - v) * sprite->Height), sprite->Height - 1);
            pixels[x] = BlendTexel(pixels[x], sprite->At(sx, sy), tint, alpha256);
        }
    }
}

// Compares the current marks with those kept by the previous call, then keeps the current ones in
// their place. A returned rectangle therefore has to be painted before the next call, which will
// no longer report it.
PixelRect UIRenderer::Changes(PixelRect picture) {
    m_looks.clear();
    m_lookText.clear();
    for (const Mark& mark : m_marks) {
        AddLook(mark, picture);
    }
    PixelRect changed;
    // The kept boxes were cut to another picture, so they are no basis for comparison and
    // everything is painted again.
    if (!SameRect(picture, m_keptPicture)) {
        changed = picture;
    } else if (m_looks.size() == m_keptLooks.size()) {
        // Mark by mark: outside the changed ones' boxes every pixel sees the same marks in the
        // same order.
        for (size_t i = 0; i < m_looks.size(); ++i) {
            // Both boxes count: the old one has to be uncovered and the new one painted.
            if (!SameLook(m_looks[i], m_keptLooks[i])) {
                changed = Unite(Unite(changed, m_looks[i].Box), m_keptLooks[i].Box);
            }
        }
    } else {
        // Marks came or went: what lies between the runs that stayed the same at either end.
        size_t first = 0;
        // If A B C D becomes A X B C D, the front run is 1 long and the back run 3, which leaves
        // only X as changed.
        const size_t shorter = std::min(m_looks.size(), m_keptLooks.size());
        while (first < shorter && SameLook(m_looks[first], m_keptLooks[first])) {
            ++first;
        }
        size_t last = 0;
        // The limit keeps the two runs from overlapping in the shorter list, where one mark would
        // otherwise be matched twice.
        while (last < shorter - first && SameLook(m_looks[m_looks.size() - 1 - last],
                                                  m_keptLooks[m_keptLooks.size() - 1 - last])) {
            ++last;
        }
        for (size_t i = first; i < m_looks.size() - last; ++i) {
            changed = Unite(changed, m_looks[i].Box);
        }
        for (size_t i = first; i < m_keptLooks.size() - last; ++i) {
            changed = Unite(changed, m_keptLooks[i].Box);
        }
    }
    // Looks and their text are swapped together because the looks hold offsets into that text. The
    // older pair's memory is reused by the next call.
    std::swap(m_looks, m_keptLooks);
    std::swap(m_lookText, m_keptLookText);
    m_keptPicture = picture;
    return changed;
}

// Records what a mark would paint, by value, so that it can still be compared after the canvas has
// been laid out again. Marks that cannot be placed or lie outside the picture leave no look, so
// their coming and going shows up only if they were visible.
void UIRenderer::AddLook(const Mark& mark, PixelRect picture) {
    Look look{};
    if (mark.Image) {
        Rect2D rect;
        Affine2D toLocal;
        if (!PlaceImage(*mark.Image, rect, toLocal, look.Box)) {
            return;
        }
        const UIImage& image = *mark.Image->Image;
        look.Kind = LookKind::Image;
        look.Element = *mark.Image;
        look.ImageSprite = image.Sprite;
        look.ImageColor = image.Color;
        look.Fill = image.Fill;
        look.FillAmount = image.FillAmount;
        look.Origin = image.Origin;
        look.Clockwise = image.Clockwise;
        look.PreserveAspect = image.PreserveAspect;
    } else {
        look.Kind = mark.InlineSprite ? LookKind::InlineSprite : LookKind::Text;
        look.Box = mark.InlineSprite
                       ? PixelRect{mark.X, mark.Y, mark.X + mark.Width, mark.Y + mark.Height}
                       : Font().InkBounds(mark.Text, mark.X, mark.Y, mark.PixelSize);
        look.Box = Intersect(look.Box, mark.Clip);
        // The characters are copied into one shared string and found by offset. The mark's own
        // view is emptied below, as the text it points at may be gone by the next comparison.
        look.TextStart = m_lookText.size();
        look.TextLength = mark.Text.size();
        m_lookText.append(mark.Text);
        look.Run = mark;
        look.Run.Text = {};
    }
    look.Box = Intersect(look.Box, picture);
    // A mark that paints nothing cannot change a pixel.
    if (!look.Box.IsEmpty()) {
        m_looks.push_back(std::move(look));
    }
}

// Leaves out the characters, which SameLook compares from the two text buffers.
bool UIRenderer::SameRun(const Mark& now, const Mark& kept) {
    return now.InlineSprite == kept.InlineSprite && now.X == kept.X && now.Y == kept.Y &&
           now.PixelSize == kept.PixelSize && now.Width == kept.Width &&
           now.Height == kept.Height && SameBits(now.Tint, kept.Tint) &&
           SameRect(now.Clip, kept.Clip);
}

// The order of the arguments matters: the first is looked up in the current text and the second in
// the kept text, so this holds only until Changes swaps them.
bool UIRenderer::SameLook(const Look& now, const Look& kept) const {
    if (now.Kind != kept.Kind || !SameRect(now.Box, kept.Box)) {
        return false;
    }
    if (now.Kind == LookKind::Image) {
        // The values that decide the pixels are compared one by one, not the element's pointer to
        // its image, since an image can change while staying at the same address.
        const UICanvas::Element& a = now.Element;
        const UICanvas::Element& b = kept.Element;
        return SameBits(a.ToScreen, b.ToScreen) && SameBits(a.Local, b.Local) &&
               SameBits(a.Clip, b.Clip) && SameBits(a.Alpha, b.Alpha) &&
               now.ImageSprite == kept.ImageSprite && SameBits(now.ImageColor, kept.ImageColor) &&
               now.Fill == kept.Fill && SameBits(now.FillAmount, kept.FillAmount) &&
               now.Origin == kept.Origin && now.Clockwise == kept.Clockwise &&
               now.PreserveAspect == kept.PreserveAspect;
    }
    return std::string_view(m_lookText).substr(now.TextStart, now.TextLength) ==
               std::string_view(m_keptLookText).substr(kept.TextStart, kept.TextLength) &&
           SameRun(now.Run, kept.Run);
}

// Sets a text in three steps: CutPieces measures its words, spaces and sprites, BreakLines groups
// them into lines, and the loops here give each piece a pixel position. Only the element's
// vertical scale and its screen bounds are used, so text stays upright even in a turned element.
void UIRenderer::LayOutText(const UICanvas::Element& element, Vector2 pictureSize,
                            SpriteCache* sprites) {
    const UIText& text = *element.Text;
    float pixelsPerUnit = element.ToScreen.ScaleY();
    if (text.Parsed().Runs().empty() || pixelsPerUnit <= 0 || element.Alpha <= 0) {
        return;
    }
    Rect2D box = element.ToScreen.MapBounds(element.Local);
    CutPieces(text, pixelsPerUnit, sprites);
    int basePixels = std::max(1, static_cast<int>(std::lround(text.FontSize * pixelsPerUnit)));
    // Without wrapping the width is infinite, so only line breaks in the text end a line. The base
    // size's heights are for lines without words.
    BreakLines(text.Wrap ? box.Size().x : std::numeric_limits<float>::infinity(),
               Font().Ascent(basePixels), Font().Descent(basePixels));
    int total = 0;
    for (const LineBox& line : m_lines) {
        total += line.Ascent + line.Descent;
    }
    float top = text.Vertical == VerticalAlign::Top      ? box.Min.y
                : text.Vertical == VerticalAlign::Middle ? (box.Min.y + box.Max.y - total) / 2
                                                         : box.Max.y - total;
    PixelRect picture{0, 0, static_cast<int>(pictureSize.x), static_cast<int>(pictureSize.y)};
    PixelRect clip = Intersect(PixelsOf(element.Clip), picture);
    int y = static_cast<int>(std::lround(top));
    for (const LineBox& line : m_lines) {
        float left = text.Horizontal == HorizontalAlign::Left ? box.Min.x
                     : text.Horizontal == HorizontalAlign::Center
                         ? (box.Min.x + box.Max.x - line.Width) / 2
                         : box.Max.x - line.Width;
        int pen = static_cast<int>(std::lround(left));
        int baseline = y + line.Ascent;
        for (size_t i = line.First; i < line.End; ++i) {
            const Piece& piece = m_pieces[i];
            const TextRun& run = *piece.Run;
            Color color = run.HasColor ? run.Color : text.Color;
            // A coloured run's alpha is scaled by the text's and the element's: 0.5, 0.8 and 0.5
            // give 0.2. A run without a colour uses the text's alpha just once.
            color.a = (run.HasColor ? run.Color.a * text.Color.a : text.Color.a) * element.Alpha;
            // A fully clear word gets no mark, but the pen still moves past it, so the words after
            // it keep their places.
            if (piece.Kind == PieceKind::Word && color.a > 0) {
                m_marks.push_back({nullptr,
                                   piece.Text,
                                   nullptr,
                                   pen,
                                   baseline,
                                   piece.PixelSize,
                                   0,
                                   0,
                                   color,
                                   clip,
                                   {}});
                // Bold is the same word painted again a sixteenth of its size to the right, at
                // least one pixel: 2 pixels at size 32. CutPieces widens the word by the same
                // amount, and the two must stay equal.
                if (run.Bold) {
                    m_marks.push_back({nullptr,
                                       piece.Text,
                                       nullptr,
                                       pen + std::max(1, piece.PixelSize / 16),
                                       baseline,
                                       piece.PixelSize,
                                       0,
                                       0,
                                       color,
                                       clip,
                                       {}});
                }
            } else if (piece.Kind == PieceKind::Sprite) {
                // The sprite stands on the baseline, as tall as its piece's ascent. It takes the
                // text's transparency but neither the text's nor the run's colour.
                m_marks.push_back({nullptr,
                                   {},
                                   piece.Image,
                                   pen,
                                   baseline - piece.Ascent,
                                   0,
                                   piece.Width,
                                   piece.Ascent,
                                   {1, 1, 1, text.Color.a * element.Alpha},
                                   clip,
                                   {}});
            }
            pen += piece.Width;
        }
        y += line.Ascent + line.Descent;
    }
}

// Cuts the runs into words, stretches of spaces, single line breaks and inline sprites, each with
// its size in pixels. The pieces point at the runs and view their characters instead of copying
// them, and the marks made from them keep those views.
void UIRenderer::CutPieces(const UIText& text, float pixelsPerUnit, SpriteCache* sprites) {
    m_pieces.clear();
    const RichText& rich = text.Parsed();
    FontText& font = Font();
    for (const TextRun& run : rich.Runs()) {
        float units = run.Size > 0 ? run.Size : text.FontSize;
        int pixels = std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
        int ascent = font.Ascent(pixels), descent = font.Descent(pixels);
        if (run.Sprite >= 0) {
            const Sprite* image = sprites ? sprites->GetInline(run.Sprite).get() : nullptr;
            // A sprite that is not to be had is left out and takes no room on the line.
            if (image != nullptr) {
                // The height is the font size and the width follows the sprite's shape: a 64 by 32
                // sprite at 24 pixels is 48 wide.
                int width = std::max(1, pixels * image->Width / image->Height);
                m_pieces.push_back({PieceKind::Sprite, &run, {}, image, pixels, width, pixels, 0});
            }
            continue;
        }
        std::string_view rest = rich.TextOf(run);
        while (!rest.empty()) {
            size_t length = 1;
            PieceKind kind = rest[0] == '\n'  ? PieceKind::Break
                             : rest[0] == ' ' ? PieceKind::Space
                                              : PieceKind::Word;
            if (kind != PieceKind::Break) {
                // "two  words" becomes a word, one piece of two spaces, and a word. A search that
                // finds no end gives the largest size_t, which is cut to what is left.
                length = kind == PieceKind::Space ? rest.find_first_not_of(' ')
                                                  : rest.find_first_of(" \n");
                length = std::min(length, rest.size());
            }
            std::string_view part = rest.substr(0, length);
            int width = kind == PieceKind::Break ? 0 : font.Advance(part, pixels);
            if (kind == PieceKind::Word && run.Bold) {
                width += std::max(1, pixels / 16);
            }
            m_pieces.push_back({kind, &run, part, nullptr, pixels, width, ascent, descent});
            rest.remove_prefix(length);
        }
    }
}

// Fills each line with as many pieces as fit. Spaces wait in pendingSpace and count only once
// another word follows on the same line, so trailing ones do not shift centred or right-aligned
// text. Inline sprites are treated as words.
void UIRenderer::BreakLines(float maxWidth, int emptyAscent, int emptyDescent) {
    m_lines.clear();
    LineBox line{0, 0, 0, 0, 0};
    int pendingSpace = 0;
    bool hasWords = false;
    auto finish = [&] {
        // A line without words gets the base font's height, so that blank lines still take up
        // room.
        if (!hasWords) {
            line.End = line.First;
            line.Ascent = emptyAscent;
            line.Descent = emptyDescent;
        }
        m_lines.push_back(line);
    };
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        if (piece.Kind == PieceKind::Break) {
            finish();
            line = {i + 1, i + 1, 0, 0, 0};
            pendingSpace = 0;
            hasWords = false;
            continue;
        }
        if (piece.Kind == PieceKind::Space) {
            if (hasWords) {
                pendingSpace += piece.Width;
            } else {
                // Spaces at the start of a line are dropped by moving its start past them.
                line.First = i + 1;
            }
            continue;
        }
        // With 60 used, a space of 5 and a word of 40, a width of 100 is exceeded and the word
        // starts a new line. The test needs an earlier word, so one that is too wide alone stays
        // on its line and runs over. Neighbouring runs can be parted here even without a space
        // between them.
        if (hasWords && line.Width + pendingSpace + piece.Width > maxWidth) {
            finish();
            line = {i, i, 0, 0, 0};
            pendingSpace = 0;
            hasWords = false;
        }
        line.Width += pendingSpace + piece.Width;
        line.Ascent = std::max(line.Ascent, piece.Ascent);
        line.Descent = std::max(line.Descent, piece.Descent);
        line.End = i + 1;
        pendingSpace = 0;
        hasWords = true;
    }
    // Closes the last line, which has no break after it. Text ending in a line break thus gets an
    // empty line at the end.
    finish();
}

}  // namespace Zandrel
