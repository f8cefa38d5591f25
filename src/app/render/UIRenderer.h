#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/FontText.h"
#include "app/render/Framebuffer.h"
#include "platform/engine/SameBits.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"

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
    // Adds to each row's entry of changes (one more than the picture's rows) the change of
    // the cost of painting what was laid out from the row before, in the units of
    // Rasterizer::AddRowCostChanges: the images' pixels.
    void AddRowCostChanges(PixelRect picture, std::vector<float>& changes) const;
    // Without the font's file the stand-in font cannot be cut to a band.
    bool CanPaintInBands();
    // Once the canvases of a picture are laid out: the pixels whose look may differ from what
    // was laid out before the last call (the old and the new box of every mark that changed,
    // moved, came or went), and keeps this layout's looks for the next call. The whole picture
    // when its size changed.
    PixelRect Changes(PixelRect picture);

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

    // Of an upright image filled whole or along one axis: its filled columns, one run from
    // First, and their sprite columns, Count of them in m_columns from Start on; found once for
    // every band.
    struct UprightColumns {
        bool Upright = false;
        int First = 0;
        size_t Start = 0;
        size_t Count = 0;
        bool OneToOne = true;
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
        UprightColumns Columns;
    };

    enum class LookKind { Image, InlineSprite, Text };
    // What a mark paints, by value, and the pixels it may paint: equal looks paint alike.
    struct Look {
        LookKind Kind;
        PixelRect Box;
        // Of a text: its characters in the looks' text; of a text or an inline sprite: its
        // mark, whose view of the text is dropped, as it lasts no longer than the frame.
        size_t TextStart;
        size_t TextLength;
        Mark Run;
        // Of an image: its element's place and its own settings; the sprite is held, so its
        // address is not taken by another one while it is compared.
        UICanvas::Element Element;
        std::shared_ptr<const Sprite> ImageSprite;
        Color ImageColor;
        ImageFill Fill;
        float FillAmount;
        FillOrigin Origin;
        bool Clockwise;
        bool PreserveAspect;
    };

    // Where an image element is drawn: its rectangle, the map from the screen to it and the
    // pixels it covers; false when it draws nothing.
    static bool PlaceImage(const UICanvas::Element& element, Rect2D& rect, Affine2D& toLocal,
                           PixelRect& box);
    UprightColumns FindColumns(const UICanvas::Element& element, Vector2 pictureSize);
    void DrawImage(const Mark& mark, Framebuffer& frame, PixelRect band);
    void AddLook(const Mark& mark, PixelRect picture);
    // Whether two texts or inline sprites are painted alike, their characters aside.
    static bool SameRun(const Mark& now, const Mark& kept);
    bool SameLook(const Look& now, const Look& kept) const;
    void LayOutText(const UICanvas::Element& element, Vector2 pictureSize, SpriteCache* sprites);
    void CutPieces(const UIText& text, float pixelsPerUnit, SpriteCache* sprites);
    void BreakLines(float maxWidth, int emptyAscent, int emptyDescent);
    FontText& Font();

    std::optional<FontText> m_font;
    std::vector<Piece> m_pieces;
    std::vector<LineBox> m_lines;
    std::vector<Mark> m_marks;
    std::vector<int> m_columns;
    std::vector<Look> m_looks;
    std::vector<Look> m_keptLooks;
    std::string m_lookText;
    std::string m_keptLookText;
    PixelRect m_keptPicture;
};

}  // namespace Zandrel
