/*
 * Maps linear progress to shaped progress with closed formulas and no state. Evaluate clamps the
 * progress, then works the curve out in place or passes it to a helper for the longer shapes.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zandrel {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the Back shapes pull past their ends (about 10%).
constexpr float kBack = 1.70158f;
// About 2.595: each half covers only half the distance, so it needs a stronger pull for a similar
// overshoot.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola that meet at 1. As n is d squared, the first reaches 1 at t = 1/d; the
// second dips to 0.75 at 1.5/d and is back at 1 at 2/d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // At t = 1 the formula gives about 1.0005, so the ends are returned as they are and the tween
    // lands exactly.
    if (t <= 0 || t >= 1) {
        return t;
    }
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// Both halves are worked out and one is picked: a looping pulse crosses the middle at random,
// which a branch would mispredict.
float InOutBack(float t) {
    constexpr float c = kBackInOut;
    const float in = (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
    const float u = 2 * t - 2;
    const float out = (u * u * ((c + 1) * u + c) + 2) / 2;
    return t < 0.5f ? in : out;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // What is left to the end. An Out shape is its In shape turned round: OutQuad at 0.75 is 1 -
    // 0.25 * 0.25 = 0.9375.
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            // Both halves give 0.5 at the middle, so the curve has no jump there.
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 - (kBack + 1) * u * u * u + kBack * u * u;
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

}  // namespace Zandrel
