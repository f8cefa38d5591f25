// The sprites of the forms shown while a level is played: the game form, the battle form and
// the HUD pop-ups.
#include "tools/sprites/SpritePalette.h"
#include "tools/sprites/SpriteRegistry.h"

namespace Zandrel {

namespace {

using namespace Shapes;

// A gold coin with a raised rim and a star: the currency everywhere on the screens.
void DrawCoin(SpriteCanvas& canvas) {
    const float size = static_cast<float>(canvas.Width());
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
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float outline = w / 20;
    Shape finger = Capsule({w * 0.42f, h * 0.14f}, {w * 0.42f, h * 0.55f}, w * 0.11f);
    Shape knuckles = Union(Capsule({w * 0.58f, h * 0.48f}, {w * 0.58f, h * 0.60f}, w * 0.10f),
                           Capsule({w * 0.74f, h * 0.52f}, {w * 0.74f, h * 0.62f}, w * 0.09f));
    Shape thumb = Capsule({w * 0.18f, h * 0.58f}, {w * 0.30f, h * 0.72f}, w * 0.09f);
    Shape palm = RoundedRect(w * 0.28f, h * 0.50f, w * 0.56f, h * 0.42f, w * 0.16f);
    Shape hand = Union(Union(finger, knuckles), Union(thumb, palm));
    canvas.Badge(hand, Paint::Linear({0, 0}, Palette::White, {0, h}, Palette::Cloud), outline);
    canvas.Fill(RoundedRect(w * 0.35f, h * 0.10f, w * 0.14f, h * 0.08f, w * 0.05f),
                Color{1, 0.85f, 0.85f, 1});
}

const SpriteRegistration Sprites({
    {"Common/coin", 64, 64, DrawCoin},
    {"TextSprites/2", 48, 48, DrawCoin},
    {"Common/hand", 128, 160, DrawHand},
});

}  // namespace

}  // namespace Zandrel
