// The shop's panel, tabs, item cells and buttons. Each is drawn at the size its element has in
// UIForms/ShopForm.form, so it is shown pixel for pixel on the reference screen.
#include "tools/sprites/SpritePalette.h"
#include "tools/sprites/SpriteRegistry.h"

namespace Zandrel {

namespace {

using namespace Shapes;

// Outline width in pixels, passed to Badge, which lays half of it on each side of the shape's
// edge. Palette::Ink is the colour, not this width.
constexpr float Ink = 5;

float W(const SpriteCanvas& canvas) {
    return static_cast<float>(canvas.Width());
}

float H(const SpriteCanvas& canvas) {
    return static_cast<float>(canvas.Height());
}

// Top to bottom.
Paint Vertical(const SpriteCanvas& canvas, Color top, Color bottom) {
    // The gradient spans the whole canvas, not the shape it fills. On a 190 high cell the fill
    // covers y 7.5 to 180, so it shows about 4% to 95% of the blend.
    return Paint::Linear({0, 0}, top, {0, H(canvas)}, bottom);
}

// A rounded box filling the canvas but for room for its outline and shadow.
Shape Box(const SpriteCanvas& canvas, float radius) {
    // At 200 by 190 the box ends at y 182.5 and its outline at 185. The shadow, dropped by 5, is
    // at half strength at 190, the canvas's lower edge.
    return RoundedRect(Ink, Ink, W(canvas) - 2 * Ink, H(canvas) - 2.5f * Ink, radius);
}

void DrawButton(SpriteCanvas& canvas, Color top, Color bottom) {
    const Shape box = Box(canvas, H(canvas) * 0.3f);
    // Drawn before the gloss, which is translucent white and has to lie over the fill. The gloss
    // is inset 7.5 and the fill 2.5, so 5 pixels of plain colour stay around its top and sides.
    canvas.Badge(box, Vertical(canvas, top, bottom), Ink);
    // The gloss over the upper half.
    canvas.Fill(
        Intersect(Grow(box, -Ink * 1.5f), RoundedRect(0, 0, W(canvas), H(canvas) * 0.42f, 0)),
        Color{1, 1, 1, 0.18f});
}

void DrawPanel(SpriteCanvas& canvas) {
    const Shape panel = RoundedRect(2, 2, W(canvas) - 4, H(canvas) - 4, 40);
    // Filled without Badge, so there is no ink or shadow, and both gradient colours let a little
    // of the background through.
    canvas.Fill(panel, Vertical(canvas, Color{0.16f, 0.19f, 0.36f, 0.94f}, Palette::Panel));
    canvas.Stroke(Grow(panel, -3), 3, Color{1, 1, 1, 0.14f});
}

void DrawTab(SpriteCanvas& canvas) {
    DrawButton(canvas, Color{0.42f, 0.49f, 0.70f, 1}, Color{0.30f, 0.36f, 0.56f, 1});
}

void DrawSelectedTab(SpriteCanvas& canvas) {
    DrawButton(canvas, Palette::Gold, Palette::GoldDeep);
}

void DrawCell(SpriteCanvas& canvas, Color top, Color bottom) {
    canvas.Badge(Box(canvas, 26), Vertical(canvas, top, bottom), Ink);
}

void DrawFreeCell(SpriteCanvas& canvas) {
    DrawCell(canvas, Palette::White, Palette::Cloud);
}

void DrawOwnedCell(SpriteCanvas& canvas) {
    DrawCell(canvas, Palette::White, Color{0.72f, 0.88f, 1.0f, 1});
}

void DrawLockedCell(SpriteCanvas& canvas) {
    DrawCell(canvas, Color{0.70f, 0.74f, 0.84f, 1}, Color{0.52f, 0.57f, 0.70f, 1});
}

// A glowing gold frame round a cell.
void DrawSelection(SpriteCanvas& canvas) {
    const Shape frame = RoundedRect(8, 8, W(canvas) - 16, H(canvas) - 16, 30);
    // Widest band first: each later one is narrower and leaves the rim of the one before it
    // showing. Reversed, the ink would cover the gold.
    canvas.Fill(Outline(frame, 10), Color{1, 0.85f, 0.3f, 0.55f}, 8);
    canvas.Fill(Outline(frame, 7), Palette::Ink);
    canvas.Fill(Outline(frame, 4), Palette::Gold);
}

void DrawLock(SpriteCanvas& canvas) {
    const float s = W(canvas);
    const Shape shackle =
        Outline(Capsule({s / 2, s * 0.36f}, {s / 2, s * 0.42f}, s * 0.2f), s * 0.07f);
    const Shape body = RoundedRect(s * 0.18f, s * 0.42f, s * 0.64f, s * 0.44f, s * 0.1f);
    // Joined into one shape, so Badge draws a single outline with no ink line between shackle and
    // body. The shackle is cut at y 28 of 56, below the body's top at 23.5, which hides the cut
    // ends.
    canvas.Badge(Union(Intersect(shackle, RoundedRect(0, 0, s, s * 0.5f, 0)), body),
                 Vertical(canvas, Palette::Gold, Palette::GoldDeep), s / 14);
    canvas.Fill(Union(Circle({s / 2, s * 0.6f}, s * 0.07f),
                      RoundedRect(s * 0.47f, s * 0.6f, s * 0.06f, s * 0.14f, s * 0.02f)),
                Palette::Ink);
}

void DrawDotOn(SpriteCanvas& canvas) {
    const float s = W(canvas);
    canvas.Fill(Circle({s / 2, s / 2}, s / 2 - 1), Palette::Ink);
    canvas.Fill(Circle({s / 2, s / 2}, s / 2 - 4), Palette::Gold);
}

void DrawDotOff(SpriteCanvas& canvas) {
    const float s = W(canvas);
    canvas.Fill(Circle({s / 2, s / 2}, s / 2 - 3), Color{1, 1, 1, 0.35f});
}

void DrawClose(SpriteCanvas& canvas) {
    const float s = W(canvas);
    // Raised 2 pixels to leave room for the shadow. The cross is placed from this centre too, so
    // it stays in the middle of the disc.
    const Vector2 c{s / 2, s / 2 - 2};
    canvas.Badge(Circle(c, s / 2 - Ink * 1.5f), Vertical(canvas, Palette::Red, Palette::RedDeep),
                 Ink);
    const float arm = s * 0.17f;
    const Shape cross = Union(Capsule({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, s * 0.06f),
                              Capsule({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, s * 0.06f));
    canvas.Fill(cross, Palette::White);
}

// The dark pill the gold balance sits on.
void DrawPill(SpriteCanvas& canvas) {
    // The radius is half the pill's own height, which makes the ends full half circles: a 72 high
    // canvas gives a 68 high pill and radius 34.
    const Shape pill = RoundedRect(2, 2, W(canvas) - 4, H(canvas) - 4, H(canvas) / 2 - 2);
    canvas.Fill(pill, Palette::Trough);
    canvas.Stroke(Grow(pill, -2), 2.5f, Color{1, 1, 1, 0.25f});
}

void DrawRandomButton(SpriteCanvas& canvas) {
    DrawButton(canvas, Palette::Green, Palette::GreenDeep);
}

void DrawVideoButton(SpriteCanvas& canvas) {
    DrawButton(canvas, Palette::Purple, Palette::PurpleDeep);
}

// A film frame with a play mark: watch a video.
void DrawPlay(SpriteCanvas& canvas) {
    const float s = W(canvas);
    canvas.Badge(RoundedRect(s * 0.1f, s * 0.2f, s * 0.8f, s * 0.58f, s * 0.12f),
                 Paint::Solid(Palette::White), s / 14);
    // The tip at 0.49 is level with the middle of the frame, which runs from 0.2 to 0.78.
    canvas.Fill(Polygon({{s * 0.42f, s * 0.34f}, {s * 0.64f, s * 0.49f}, {s * 0.42f, s * 0.64f}}),
                Palette::PurpleDeep);
}

// The banner under the shop's title.
void DrawTitle(SpriteCanvas& canvas) {
    DrawButton(canvas, Palette::Water, Palette::WaterDeep);
}

// Constructing this object adds the recipes to the registry. The lock, dots, close and play
// sprites scale both axes from the width, so their entries must stay square.
const SpriteRegistration Sprites({
    {"shop/panel", 700, 700, DrawPanel},
    {"shop/button_1", 300, 96, DrawTab},
    {"shop/button_2", 300, 96, DrawSelectedTab},
    {"shop/cell", 200, 190, DrawFreeCell},
    {"shop/cell_owned", 200, 190, DrawOwnedCell},
    {"shop/cell_locked", 200, 190, DrawLockedCell},
    {"shop/selection", 224, 214, DrawSelection},
    {"shop/lock", 56, 56, DrawLock},
    {"shop/dot_on", 22, 22, DrawDotOn},
    {"shop/dot_off", 22, 22, DrawDotOff},
    {"shop/close", 88, 88, DrawClose},
    {"shop/pill", 230, 72, DrawPill},
    {"shop/button_random", 400, 120, DrawRandomButton},
    {"shop/button_video", 240, 120, DrawVideoButton},
    {"shop/play", 56, 56, DrawPlay},
    {"shop/title", 320, 96, DrawTitle},
});

}  // namespace

}  // namespace Zandrel
