// The sprites of the forms around a level: the home form, and the success and fail forms.
#include <cmath>
#include <numbers>

#include "tools/sprites/SpritePalette.h"
#include "tools/sprites/SpriteRegistry.h"
#include "ui/SuccessForm.h"

namespace Zandrel {

namespace {

using namespace Shapes;

constexpr float InkWidth = 4;
constexpr Color Grey{0.62f, 0.66f, 0.76f, 1};
constexpr Color GreyDeep{0.42f, 0.46f, 0.58f, 1};

float Width(const SpriteCanvas& canvas) {
    return static_cast<float>(canvas.Width());
}
float Height(const SpriteCanvas& canvas) {
    return static_cast<float>(canvas.Height());
}

// Top lighter than bottom: the one shading of every button and panel.
Paint Shade(const SpriteCanvas& canvas, Color top, Color bottom) {
    return Paint::Linear({0, 0}, top, {0, Height(canvas)}, bottom);
}

// A rounded button filling the sprite, with room for its shadow below.
void DrawButton(SpriteCanvas& canvas, Color top, Color bottom) {
    const float w = Width(canvas);
    const float h = Height(canvas);
    const float inset = InkWidth * 1.5f;
    canvas.Badge(RoundedRect(inset, inset, w - 2 * inset, h - 3 * inset, (h - 3 * inset) / 2),
                 Shade(canvas, top, bottom), InkWidth);
    // A gloss along the top edge.
    canvas.Fill(RoundedRect(h / 3, inset + 6, w - 2 * h / 3, h / 8, h / 16), Color{1, 1, 1, 0.2f});
}

void DrawGreenButton(SpriteCanvas& canvas) {
    DrawButton(canvas, Palette::Green, Palette::GreenDeep);
}
void DrawBlueButton(SpriteCanvas& canvas) {
    DrawButton(canvas, Palette::Water, Palette::WaterDeep);
}
void DrawGreyButton(SpriteCanvas& canvas) {
    DrawButton(canvas, Grey, GreyDeep);
}

// A dark rounded panel under the settings and the privacy guide.
void DrawPanel(SpriteCanvas& canvas) {
    const float inset = InkWidth * 2;
    canvas.Badge(
        RoundedRect(inset, inset, Width(canvas) - 2 * inset, Height(canvas) - 3 * inset, 36),
        Paint::Solid(Palette::Panel), InkWidth);
}

// The point at distance radius from centre in the direction of a pointer angle: degrees
// anticlockwise from straight up, as the form turns its pointer.
Vector2 AtAngle(Vector2 centre, float degrees, float radius) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {centre.x - std::sin(a) * radius, centre.y - std::cos(a) * radius};
}

// The wedge between two pointer angles (less than 180 degrees apart), out to radius.
Shape Wedge(Vector2 centre, float from, float to, float radius) {
    return Polygon({centre, AtAngle(centre, from, radius), AtAngle(centre, (from + to) / 2, radius),
                    AtAngle(centre, to, radius)});
}

Color ZoneColor(int multiplier) {
    switch (multiplier) {
        case 5:
            return Palette::Gold;
        case 3:
            return Palette::Purple;
        default:
            return Palette::Water;
    }
}

// The multiplier dial: a half ring whose coloured zones are exactly those the form reads the
// pointer's angle with, so what the player sees is what is paid. Its centre, where the pointer
// turns, is DialCentreY pixels above the bottom.
constexpr float DialCentreY = 24;

void DrawDial(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const Vector2 centre{w / 2, Height(canvas) - DialCentreY};
    const float outer = w / 2 - InkWidth * 2;
    const float inner = outer * 0.42f;
    const Shape ring = Subtract(Circle(centre, outer),
                                Union(Circle(centre, inner), RoundedRect(0, centre.y, w, w, 0)));
    canvas.Badge(Intersect(ring, Wedge(centre, SuccessForm::LowestAngle,
                                       SuccessForm::Zones.back().UpTo, outer * 2)),
                 Paint::Solid(Palette::Ink), InkWidth);
    float from = SuccessForm::LowestAngle;
    for (const SuccessForm::Zone& zone : SuccessForm::Zones) {
        Shape part = Grow(Intersect(ring, Wedge(centre, from, zone.UpTo, outer * 2)), -InkWidth);
        Color color = ZoneColor(zone.Multiplier);
        const Color deep{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1};
        canvas.Fill(part, Paint::Radial(centre, color, outer * 1.2f, deep));
        from = zone.UpTo;
    }
}

// The pointer: a needle from its hub near the bottom up to its tip; it turns about the hub's
// centre, PointerHubY pixels above the bottom.
constexpr float PointerHubY = 24;

void DrawPointer(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const float h = Height(canvas);
    const Vector2 hub{w / 2, h - PointerHubY};
    Shape needle = Polygon({{w / 2, 6}, {w / 2 + 16, hub.y}, {w / 2 - 16, hub.y}});
    canvas.Badge(Union(needle, Circle(hub, 20)),
                 Paint::Linear({0, 0}, Palette::Red, {0, h}, Palette::RedDeep), InkWidth);
    canvas.Fill(Circle(hub, 7), Palette::White);
}

// A play sign on a small screen: a rewarded video.
void DrawVideo(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const float h = Height(canvas);
    canvas.Badge(
        RoundedRect(InkWidth * 1.5f, InkWidth * 1.5f, w - InkWidth * 3, h - InkWidth * 4, 10),
        Paint::Solid(Palette::White), InkWidth);
    const Vector2 c{w / 2 + 2, h / 2 - InkWidth / 2};
    canvas.Fill(Polygon({{c.x - 9, c.y - 12}, {c.x + 13, c.y}, {c.x - 9, c.y + 12}}), Palette::Red);
}

void DrawGear(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const Vector2 centre{w / 2, w / 2 - 2};
    Shape gear = Circle(centre, w * 0.30f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        gear = Union(gear, Rotate(RoundedRect(centre.x - w * 0.07f, centre.y - w * 0.42f, w * 0.14f,
                                              w * 0.2f, 3),
                                  centre, tooth * 45.0f));
    }
    canvas.Badge(Subtract(gear, Circle(centre, w * 0.12f)), Shade(canvas, Palette::Cloud, Grey),
                 InkWidth);
}

// A shopping bag, wider at the bottom, with a star on it: the shop.
void DrawShop(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const float h = Height(canvas);
    Shape handle = Outline(Circle({w / 2, h * 0.36f}, w * 0.14f), 5);
    Shape bag = Grow(Polygon({{w * 0.24f, h * 0.38f},
                              {w * 0.76f, h * 0.38f},
                              {w * 0.84f, h * 0.84f},
                              {w * 0.16f, h * 0.84f}}),
                     6);
    canvas.Badge(Subtract(handle, RoundedRect(0, h * 0.36f, w, h, 0)),
                 Paint::Solid(Palette::GoldDeep), InkWidth);
    canvas.Badge(bag, Shade(canvas, Palette::Gold, Palette::GoldDeep), InkWidth);
    canvas.Fill(Star({w / 2, h * 0.62f}, w * 0.15f, w * 0.065f, 5), Palette::White);
}

// A water drop with an arrow up: the growth reward.
Shape Drop(Vector2 top, float radius) {
    const Vector2 centre{top.x, top.y + radius * 1.9f};
    return Union(Circle(centre, radius),
                 Polygon({top,
                          {centre.x + radius * 0.86f, centre.y - radius * 0.5f},
                          {centre.x - radius * 0.86f, centre.y - radius * 0.5f}}));
}

void DrawGrowup(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const float h = Height(canvas);
    canvas.Badge(Drop({w * 0.46f, h * 0.08f}, w * 0.32f),
                 Shade(canvas, Palette::Water, Palette::WaterDeep), InkWidth);
    const Vector2 c{w * 0.46f, h * 0.62f};
    canvas.Fill(Union(Polygon({{c.x, c.y - 24}, {c.x + 18, c.y - 4}, {c.x - 18, c.y - 4}}),
                      RoundedRect(c.x - 7, c.y - 6, 14, 26, 3)),
                Palette::White);
}

// The themes at either end of the level strip: the drop the block starts with, and the crown it
// ends with.
void DrawTheme(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const Vector2 centre{w / 2, w / 2 - 2};
    canvas.Badge(Circle(centre, w / 2 - InkWidth * 2),
                 Shade(canvas, Palette::Water, Palette::WaterDeep), InkWidth);
    canvas.Fill(Drop({centre.x, centre.y - w * 0.28f}, w * 0.17f), Palette::White);
}

void DrawThemeNext(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const Vector2 centre{w / 2, w / 2 - 2};
    canvas.Badge(Circle(centre, w / 2 - InkWidth * 2),
                 Shade(canvas, Palette::Gold, Palette::GoldDeep), InkWidth);
    const float s = w * 0.22f;
    canvas.Fill(Polygon({{centre.x - s, centre.y + s * 0.6f},
                         {centre.x - s, centre.y - s * 0.6f},
                         {centre.x - s * 0.5f, centre.y},
                         {centre.x, centre.y - s * 0.8f},
                         {centre.x + s * 0.5f, centre.y},
                         {centre.x + s, centre.y - s * 0.6f},
                         {centre.x + s, centre.y + s * 0.6f}}),
                Palette::White);
}

// One level of the strip: a white disc the level number is written on.
void DrawLevelDot(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    canvas.Badge(Circle({w / 2, w / 2 - 2}, w / 2 - InkWidth * 2),
                 Shade(canvas, Palette::White, Palette::Cloud), InkWidth);
}

// The strip's bar: its dark trough, and the gold that fills it.
void DrawStripBack(SpriteCanvas& canvas) {
    const float h = Height(canvas);
    canvas.Fill(RoundedRect(0, 0, Width(canvas), h, h / 2), Palette::Trough);
}

void DrawStripFill(SpriteCanvas& canvas) {
    const float h = Height(canvas);
    canvas.Fill(RoundedRect(2, 2, Width(canvas) - 4, h - 4, (h - 4) / 2),
                Shade(canvas, Palette::Gold, Palette::GoldDeep));
}

// The sound switch: a track with its knob at the right (on, green) or the left (off, grey).
void DrawToggle(SpriteCanvas& canvas, bool on) {
    const float w = Width(canvas);
    const float h = Height(canvas);
    const float inset = InkWidth * 1.5f;
    const float track = h - 3 * inset;
    canvas.Badge(
        RoundedRect(inset, inset, w - 2 * inset, track, track / 2),
        on ? Shade(canvas, Palette::Green, Palette::GreenDeep) : Shade(canvas, Grey, GreyDeep),
        InkWidth);
    const float knobX = on ? w - inset - track / 2 : inset + track / 2;
    canvas.Badge(Circle({knobX, inset + track / 2}, track / 2 - 6), Paint::Solid(Palette::White),
                 InkWidth);
}

void DrawToggleOn(SpriteCanvas& canvas) {
    DrawToggle(canvas, true);
}
void DrawToggleOff(SpriteCanvas& canvas) {
    DrawToggle(canvas, false);
}

void DrawClose(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const Vector2 c{w / 2, w / 2 - 2};
    canvas.Badge(Circle(c, w / 2 - InkWidth * 2), Shade(canvas, Palette::Red, Palette::RedDeep),
                 InkWidth);
    const float arm = w * 0.17f;
    canvas.Fill(Union(Capsule({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, 5),
                      Capsule({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, 5)),
                Palette::White);
}

// Ribbon behind the success title.
void DrawRibbon(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const float h = Height(canvas);
    const float tail = h * 0.35f;
    Shape left = Polygon({{0, h * 0.3f},
                          {tail * 1.6f, h * 0.3f},
                          {tail * 1.6f, h - 8},
                          {0, h - 8},
                          {tail * 0.7f, h * 0.65f}});
    Shape right = Polygon({{w - tail * 1.6f, h * 0.3f},
                           {w, h * 0.3f},
                           {w - tail * 0.7f, h * 0.65f},
                           {w, h - 8},
                           {w - tail * 1.6f, h - 8}});
    canvas.Badge(Union(left, right), Paint::Solid(Palette::GoldDeep), InkWidth);
    canvas.Badge(RoundedRect(tail, 6, w - 2 * tail, h * 0.72f, 14),
                 Shade(canvas, Palette::Gold, Palette::GoldDeep), InkWidth);
}

// A drop that has burst into a puddle: the lost level.
void DrawPuddle(SpriteCanvas& canvas) {
    const float w = Width(canvas);
    const float h = Height(canvas);
    Shape puddle = Union(Ellipse({w / 2, h * 0.78f}, w * 0.44f, h * 0.14f),
                         Union(Circle({w * 0.28f, h * 0.66f}, w * 0.12f),
                               Circle({w * 0.66f, h * 0.62f}, w * 0.16f)));
    canvas.Badge(puddle, Shade(canvas, Palette::Water, Palette::WaterDeep), InkWidth);
    canvas.Badge(Circle({w * 0.2f, h * 0.34f}, w * 0.06f), Paint::Solid(Palette::Water), InkWidth);
    canvas.Badge(Circle({w * 0.82f, h * 0.28f}, w * 0.05f), Paint::Solid(Palette::Water), InkWidth);
    canvas.Badge(Circle({w * 0.52f, h * 0.16f}, w * 0.07f), Paint::Solid(Palette::Water), InkWidth);
    // A sad face on the largest splash.
    const Vector2 face{w * 0.6f, h * 0.7f};
    canvas.Fill(Circle({face.x - 16, face.y - 8}, 5), Palette::Ink);
    canvas.Fill(Circle({face.x + 16, face.y - 8}, 5), Palette::Ink);
    canvas.Fill(Subtract(Outline(Circle({face.x, face.y + 20}, 14), 4),
                         RoundedRect(face.x - 20, face.y + 18, 40, 20, 0)),
                Palette::Ink);
}

const SpriteRegistration Sprites({
    {"Menu/dial", 600, 320, DrawDial},
    {"Menu/pointer", 48, 260, DrawPointer},
    {"Menu/ribbon", 640, 130, DrawRibbon},
    {"Menu/puddle", 280, 220, DrawPuddle},
    {"Menu/video", 72, 60, DrawVideo},
    {"Menu/button_green", 460, 130, DrawGreenButton},
    {"Menu/button_blue", 420, 130, DrawBlueButton},
    {"Menu/button_small_green", 240, 96, DrawGreenButton},
    {"Menu/button_small_grey", 240, 96, DrawGreyButton},
    {"Menu/panel", 600, 600, DrawPanel},
    {"Menu/gear", 96, 96, DrawGear},
    {"Menu/shop", 120, 120, DrawShop},
    {"Menu/growup", 120, 120, DrawGrowup},
    {"Menu/theme", 88, 88, DrawTheme},
    {"Menu/theme_next", 88, 88, DrawThemeNext},
    {"Menu/level_dot", 72, 72, DrawLevelDot},
    {"Menu/strip_back", 460, 24, DrawStripBack},
    {"Menu/strip_fill", 460, 24, DrawStripFill},
    {"Menu/toggle_on", 140, 76, DrawToggleOn},
    {"Menu/toggle_off", 140, 76, DrawToggleOff},
    {"Menu/close", 72, 72, DrawClose},
});

}  // namespace

}  // namespace Zandrel
