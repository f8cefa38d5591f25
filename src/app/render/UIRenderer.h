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
class UIRenderer {
public:
    // Lays the canvas out for the picture's size first. sprites: where inline sprites come
    // from; without it they take no room.
    void Draw(UICanvas& canvas, Framebuffer& frame, SpriteCache* sprites);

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

    void DrawImage(const UICanvas::Element& element, Framebuffer& frame);
    void DrawText(const UICanvas::Element& element, Framebuffer& frame, SpriteCache* sprites);
    void CutPieces(const UIText& text, float pixelsPerUnit, SpriteCache* sprites);
    void BreakLines(float maxWidth, int emptyAscent, int emptyDescent);
    FontText& Font();

    std::optional<FontText> m_font;
    std::vector<Piece> m_pieces;
    std::vector<LineBox> m_lines;
};

}  // namespace Zandrel
