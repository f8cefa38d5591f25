#pragma once

namespace Zandrel {

// Shapes of a tween's progress over time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce
};

// Eased progress for t in 0..1 (t is clamped): 0 at 0 and 1 at 1; the Back and Elastic
// shapes overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace Zandrel
