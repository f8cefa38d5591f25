// The sprites of the forms shown while a level is played: the game form, the battle form and
// the HUD pop-ups.
#include <cmath>
#include <numbers>

#include "tools/sprites/SpritePalette.h"
#include "tools/sprites/SpriteRegistry.h"

namespace Zandrel {

namespace {

using namespace Shapes;

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

float W(const SpriteCanvas& canvas) {
    return static_cast<float>(canvas.Width());
}

float H(const SpriteCanvas& canvas) {
    return static_cast<float>(canvas.Height());
}

// A gold coin with a raised rim and a star: the currency everywhere on the screens.
void DrawCoin(SpriteCanvas& canvas) {
    const float size = W(canvas);
    const Vector2 centre{size / 2, size / 2};
    const float outline = size / 16;
    canvas.Badge(Circle(centre, size / 2 - outline * 1.5f),
                 Paint::Linear({0, 0}, Palette::Gold, {0, size}, Palette::GoldDeep), outline);
    canvas.Stroke(Circle(centre, size * 0.30f), outline * 0.8f, Palette::GoldDeep);
    canvas.Fill(Star(centre, size * 0.2f, size * 0.09f, 5), Palette::White);
}

// A hand pointing up, its fingertip at the top middle: the start guide's finger and the hands
// of the hold, release and attack hints.
void DrawHand(SpriteCanvas& canvas) {
    const float w = W(canvas);
    const float h = H(canvas);
    const float outline = w / 20;
    Shape finger = Capsule({w * 0.42f, h * 0.14f}, {w * 0.42f, h * 0.55f}, w * 0.11f);
    Shape knuckles = Union(Capsule({w * 0.58f, h * 0.48f}, {w * 0.58f, h * 0.60f}, w * 0.10f),
                           Capsule({w * 0.74f, h * 0.52f}, {w * 0.74f, h * 0.62f}, w * 0.09f));
    Shape thumb = Capsule({w * 0.18f, h * 0.58f}, {w * 0.30f, h * 0.72f}, w * 0.09f);
    Shape palm = RoundedRect(w * 0.28f, h * 0.50f, w * 0.56f, h * 0.42f, w * 0.16f);
    Shape hand = Union(Union(finger, knuckles), Union(thumb, palm));
    canvas.Badge(hand, Paint::Linear({0, 0}, Palette::White, {0, h}, Palette::Cloud), outline);
    canvas.Fill(RoundedRect(w * 0.35f, h * 0.10f, w * 0.14f, h * 0.08f, w * 0.05f),
                Color{1, 0.90f, 0.90f, 1});
}

// A dark, see-through rounded panel filling the sprite: behind texts over the scene.
void DrawPanel(SpriteCanvas& canvas) {
    const float radius = std::min(W(canvas), H(canvas)) / 2;
    canvas.Fill(RoundedRect(0.5f, 0.5f, W(canvas) - 1, H(canvas) - 1, radius),
                Paint::Linear({0, 0}, WithAlpha(Palette::Panel, 0.78f), {0, H(canvas)},
                              WithAlpha(Palette::Ink, 0.70f)));
    canvas.Stroke(RoundedRect(2, 2, W(canvas) - 4, H(canvas) - 4, radius - 1.5f), 2,
                  WithAlpha(Palette::White, 0.18f));
}

// The trough of a bar: ink outline round a dark well.
void DrawBarBack(SpriteCanvas& canvas) {
    const float h = H(canvas);
    canvas.Fill(RoundedRect(0.5f, 0.5f, W(canvas) - 1, h - 1, h / 2), Palette::Ink);
    canvas.Fill(RoundedRect(3, 3, W(canvas) - 6, h - 6, h / 2 - 3), Palette::Trough);
}

// A bar's fill, white so the image's colour tints it, with a shine along its top.
void DrawBarFill(SpriteCanvas& canvas) {
    const float h = H(canvas);
    canvas.Fill(RoundedRect(0, 0, W(canvas), h, h / 2),
                Paint::Linear({0, 0}, Palette::White, {0, h}, Color{0.78f, 0.80f, 0.86f, 1}));
    canvas.Fill(RoundedRect(h * 0.4f, h * 0.18f, W(canvas) - h * 0.8f, h * 0.22f, h * 0.11f),
                WithAlpha(Palette::White, 0.9f));
}

// Two arrow heads, left and right, joined by a dotted line: the track the start finger swings
// along.
void DrawSwipe(SpriteCanvas& canvas) {
    const float w = W(canvas);
    const float h = H(canvas);
    const float mid = h / 2;
    const Color arrow = WithAlpha(Palette::White, 0.95f);
    for (float x = h * 1.1f; x < w - h * 1.0f; x += h * 0.5f) {
        canvas.Fill(Circle({x, mid}, h * 0.09f), WithAlpha(Palette::White, 0.8f));
    }
    Shape left = Polygon({{h * 0.1f, mid}, {h * 0.8f, mid - h * 0.4f}, {h * 0.8f, mid + h * 0.4f}});
    Shape right = Polygon(
        {{w - h * 0.1f, mid}, {w - h * 0.8f, mid - h * 0.4f}, {w - h * 0.8f, mid + h * 0.4f}});
    Shape both = Union(left, right);
    canvas.Fill(Grow(both, h * 0.06f), Palette::Ink);
    canvas.Fill(both, arrow);
}

// A glowing ring: the pressure that grows round the fingertip while it holds on.
void DrawHoldRing(SpriteCanvas& canvas) {
    const float size = W(canvas);
    const Vector2 centre{size / 2, size / 2};
    canvas.Fill(Circle(centre, size * 0.40f),
                Paint::Radial(centre, WithAlpha(Palette::Water, 0.0f), size * 0.40f,
                              WithAlpha(Palette::Water, 0.45f)));
    canvas.Fill(Outline(Circle(centre, size * 0.40f), size * 0.07f), Palette::Ink);
    canvas.Fill(Outline(Circle(centre, size * 0.40f), size * 0.04f), Palette::White);
}

// The glow of a fingertip on the glass.
void DrawTouchDot(SpriteCanvas& canvas) {
    const float size = W(canvas);
    const Vector2 centre{size / 2, size / 2};
    canvas.Fill(Circle(centre, size * 0.48f),
                Paint::Radial(centre, WithAlpha(Palette::White, 0.95f), size * 0.48f,
                              WithAlpha(Palette::Water, 0.0f)));
}

// A ring of bubbles flying apart: what the body turns into when the finger lets go.
void DrawBubbleBurst(SpriteCanvas& canvas) {
    const float size = W(canvas);
    const Vector2 centre{size / 2, size / 2};
    constexpr int Bubbles = 10;
    for (int i = 0; i < Bubbles; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * i / Bubbles;
        float reach = size * (i % 2 == 0 ? 0.38f : 0.30f);
        float radius = size * (i % 2 == 0 ? 0.085f : 0.06f);
        Vector2 at{centre.x + reach * std::sin(angle), centre.y - reach * std::cos(angle)};
        canvas.Fill(Circle(at, radius + size * 0.018f), Palette::Ink);
        canvas.Fill(Circle(at, radius), Paint::Linear({at.x, at.y - radius}, Palette::White,
                                                      {at.x, at.y + radius}, Palette::Water));
        canvas.Fill(Circle({at.x - radius * 0.35f, at.y - radius * 0.35f}, radius * 0.25f),
                    Palette::White);
    }
}

// The big round attack button: a red disc under a gold rim with a white sword across it.
void DrawAttackButton(SpriteCanvas& canvas) {
    const float size = W(canvas);
    const Vector2 centre{size / 2, size / 2};
    const float outline = size / 28;
    canvas.Badge(Circle(centre, size / 2 - outline * 2),
                 Paint::Linear({0, 0}, Palette::Gold, {0, size}, Palette::GoldDeep), outline);
    canvas.Fill(Circle(centre, size * 0.36f), Paint::Linear({0, size * 0.14f}, Palette::Red,
                                                            {0, size * 0.86f}, Palette::RedDeep));
    canvas.Fill(Ellipse({centre.x, size * 0.30f}, size * 0.24f, size * 0.09f),
                WithAlpha(Palette::White, 0.22f));
    // The sword, drawn upright and turned 45 degrees.
    Shape blade = Polygon({{centre.x, size * 0.18f},
                           {centre.x + size * 0.055f, size * 0.27f},
                           {centre.x + size * 0.055f, size * 0.60f},
                           {centre.x - size * 0.055f, size * 0.60f},
                           {centre.x - size * 0.055f, size * 0.27f}});
    Shape guard = RoundedRect(centre.x - size * 0.15f, size * 0.60f, size * 0.30f, size * 0.055f,
                              size * 0.027f);
    Shape grip = RoundedRect(centre.x - size * 0.035f, size * 0.64f, size * 0.07f, size * 0.13f,
                             size * 0.02f);
    Shape pommel = Circle({centre.x, size * 0.80f}, size * 0.045f);
    Shape sword = Rotate(Union(Union(blade, guard), Union(grip, pommel)), centre, 45);
    canvas.Fill(Grow(sword, outline), Palette::Ink);
    canvas.Fill(sword, Paint::Linear({0, 0}, Palette::White, {size, size}, Palette::Cloud));
    canvas.Fill(Rotate(Union(guard, pommel), centre, 45), Palette::Gold);
}

// A round portrait badge: a water drop for the player.
void DrawPlayerIcon(SpriteCanvas& canvas) {
    const float size = W(canvas);
    const Vector2 centre{size / 2, size / 2};
    const float outline = size / 16;
    canvas.Badge(Circle(centre, size / 2 - outline * 1.5f),
                 Paint::Linear({0, 0}, Palette::Green, {0, size}, Palette::GreenDeep), outline);
    Shape drop = Union(Circle({centre.x, size * 0.58f}, size * 0.20f),
                       Polygon({{centre.x, size * 0.18f},
                                {centre.x + size * 0.175f, size * 0.50f},
                                {centre.x - size * 0.175f, size * 0.50f}}));
    canvas.Fill(Grow(drop, outline * 0.8f), Palette::Ink);
    canvas.Fill(drop,
                Paint::Linear({0, size * 0.2f}, Palette::White, {0, size * 0.8f}, Palette::Water));
    canvas.Fill(Circle({centre.x - size * 0.07f, size * 0.60f}, size * 0.05f), Palette::White);
}

// A round portrait badge: a horned face for the boss.
void DrawBossIcon(SpriteCanvas& canvas) {
    const float size = W(canvas);
    const Vector2 centre{size / 2, size / 2};
    const float outline = size / 16;
    canvas.Badge(Circle(centre, size / 2 - outline * 1.5f),
                 Paint::Linear({0, 0}, Palette::Purple, {0, size}, Palette::PurpleDeep), outline);
    Shape horns = Union(Polygon({{size * 0.22f, size * 0.16f},
                                 {size * 0.40f, size * 0.36f},
                                 {size * 0.28f, size * 0.42f}}),
                        Polygon({{size * 0.78f, size * 0.16f},
                                 {size * 0.60f, size * 0.36f},
                                 {size * 0.72f, size * 0.42f}}));
    Shape face = Union(Circle({centre.x, size * 0.56f}, size * 0.24f), horns);
    canvas.Fill(Grow(face, outline * 0.8f), Palette::Ink);
    canvas.Fill(face,
                Paint::Linear({0, size * 0.2f}, Palette::Red, {0, size * 0.8f}, Palette::RedDeep));
    for (float side : {-1.0f, 1.0f}) {
        Vector2 eye{centre.x + side * size * 0.09f, size * 0.52f};
        canvas.Fill(Polygon({{eye.x - size * 0.06f, eye.y + side * size * 0.03f},
                             {eye.x + size * 0.06f, eye.y - side * size * 0.03f},
                             {eye.x, eye.y + size * 0.05f}}),
                    Palette::White);
    }
    canvas.Fill(RoundedRect(centre.x - size * 0.10f, size * 0.65f, size * 0.20f, size * 0.05f,
                            size * 0.02f),
                Palette::Ink);
}

const SpriteRegistration Sprites({
    {"Common/coin", 64, 64, DrawCoin},
    {"TextSprites/2", 48, 48, DrawCoin},
    {"Common/hand", 128, 160, DrawHand},
    {"Common/panel", 260, 104, DrawPanel},
    {"Common/pill", 220, 72, DrawPanel},
    {"Common/hintPill", 280, 72, DrawPanel},
    {"Common/hintPillSmall", 240, 72, DrawPanel},
    {"Common/panelWide", 600, 110, DrawPanel},
    {"Common/barBack", 224, 32, DrawBarBack},
    {"Common/barFill", 212, 20, DrawBarFill},
    {"GameForm/swipe", 420, 56, DrawSwipe},
    {"GameForm/holdRing", 144, 144, DrawHoldRing},
    {"GameForm/touchDot", 96, 96, DrawTouchDot},
    {"GameForm/bubbleBurst", 240, 240, DrawBubbleBurst},
    {"BattleForm/attack", 240, 240, DrawAttackButton},
    {"BattleForm/hpBack", 460, 40, DrawBarBack},
    {"BattleForm/hpFill", 444, 26, DrawBarFill},
    {"BattleForm/playerIcon", 88, 88, DrawPlayerIcon},
    {"BattleForm/bossIcon", 88, 88, DrawBossIcon},
});

}  // namespace

}  // namespace Zandrel
