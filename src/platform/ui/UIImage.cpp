/*
 * Decides which points of an image its fill covers, in fractions of the rectangle with v going up,
 * and sizes the element to its sprite.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {

namespace {

// Turns 0..1 from the origin's edge middle, in the sweep's direction, of the point (u, v).
float SweepOf(float u, float v, FillOrigin origin, bool clockwise) {
    // Taken from the centre; atan2 gets x first, so straight right is a quarter turn.
    float x = u - 0.5f, y = v - 0.5f;
    // Angles measured clockwise from straight up.
    float angle = std::atan2(x, y);
    float start = origin == FillOrigin::Top      ? 0
                  : origin == FillOrigin::Right  ? std::numbers::pi_v<float> / 2
                  : origin == FillOrigin::Bottom ? std::numbers::pi_v<float>
                                                 : -std::numbers::pi_v<float> / 2;
    float turn = (clockwise ? angle - start : start - angle) / (2 * std::numbers::pi_v<float>);
    // Subtracting the floor wraps a negative turn into range: -0.25 becomes 0.75.
    return turn - std::floor(turn);
}

}  // namespace

void UIImage::SetNativeSize() {
    UIRect* rect = gameObject() ? gameObject()->GetComponent<UIRect>() : nullptr;
    if (Sprite && rect) {
        rect->SizeDelta = {static_cast<float>(Sprite->Width), static_cast<float>(Sprite->Height)};
    }
}

bool UIImage::IsFilled(float u, float v) const {
    float amount = std::clamp(FillAmount, 0.0f, 1.0f);
    switch (Fill) {
        case ImageFill::None:
            return true;
        case ImageFill::Horizontal:
            // With an amount of 0.25, Right fills u from 0.75 and Left fills u below 0.25.
            return Origin == FillOrigin::Right ? u >= 1 - amount : u < amount;
        case ImageFill::Vertical:
            return Origin == FillOrigin::Top ? v >= 1 - amount : v < amount;
        case ImageFill::Radial:
            // A full sweep skips the angle, since a tiny negative turn can round to exactly 1 and
            // fail the strict comparison.
            return amount >= 1 || SweepOf(u, v, Origin, Clockwise) < amount;
    }
    return true;
}

}  // namespace Zandrel
