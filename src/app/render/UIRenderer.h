#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/render/FontText.h"
#include "app/render/Framebuffer.h"
#include "platform/ui/UICanvas.h"

namespace Zandrel {

class SpriteCache;
struct Sprite;
struct TextRun;

// Draws a canvas's elements over a picture, bottom first, each cut to its clip box: images
// (their sprite, nearest pixel, times their colour, or their colour alone; filled parts only),
// and texts in Liberation Sans, run by run in their colours and sizes (bold drawn twice, a pixel
// apart), inline sprites as tall as their line's letters, broken into lines as the label asks.
// Group opacity multiplies everything. Rotated texts are set upright at their place.
// A picture may be painted in bands at the same time from several threads: the canvases are
// laid out first, one after the other, then painted, band by band.
class UIRenderer {
public:
    // Lays the canvas out for the picture's size first. sprites: where inline sprites come
    // from; without it they take no room.
    void Draw(UICanvas& canvas, Framebuffer& frame, SpriteCache* sprites);

    // Forgets what was laid out.
    void Clear();
    // Lays the canvas out for a picture of that size, to be painted after what was laid out
    // before. The canvas's elements must stay as they are until painted.
    void LayOut(UICanvas& canvas, Vector2 pictureSize, SpriteCache* sprites);
    // Paints what was laid out, cut to the band. Bands that do not overlap may be painted at
    // the same time from several threads when CanPaintInBands.
    void Paint(Framebuffer& frame, PixelRect band);
    // Without the font's file the stand-in font cannot be cut to a band.
    bool CanPaintInBands();

private:
    enum class PieceKind { Word, Space, Break, Sprite };
    struct Piece {
        PieceKind Kind;
        const TextRun* Run;
        std::string_view Text;
        const Sprite* Image;
        int PixelSize;
        int Width;
        int Ascent;
        int Descent;
    };
    struct LineBox {
        size_t First;
        size_t End;
        int Width;
        int Ascent;
        int Descent;
    };

    // One thing to paint: an image element, a run of glyphs from the pen position on the
    // baseline (X, Y), or an inline sprite in the box (X, Y, Width, Height).
    struct Mark {
        const UICanvas::Element* Image;
        std::string_view Text;
        const Sprite* InlineSprite;
        int X;
        int Y;
        int PixelSize;
        int Width;
        int Height;
        Color Tint;
        PixelRect Clip;
    };

    void DrawImage(const UICanvas::Element& element, Framebuffer& frame, PixelRect band);
    void LayOutText(const UICanvas::Element& element, Vector2 pictureSize, SpriteCache* sprites);
    void CutPieces(const UIText& text, float pixelsPerUnit, SpriteCache* sprites);
    void BreakLines(float maxWidth, int emptyAscent, int emptyDescent);
    FontText& Font();

    std::optional<FontText> m_font;
    std::vector<Piece> m_pieces;
    std::vector<LineBox> m_lines;
    std::vector<Mark> m_marks;
};

}  // namespace Zandrel
