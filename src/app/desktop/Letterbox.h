#pragma once

#include "platform/engine/Vector2.h"

namespace Zandrel {

// Where the game's portrait picture sits in a window of any size: scaled to fit whole, centred,
// with bars on the two sides it does not fill.
struct Letterbox {
    static constexpr int LogicalWidth = 720;
    static constexpr int LogicalHeight = 1280;

    int WindowWidth = LogicalWidth;
    int WindowHeight = LogicalHeight;
    // The picture's rectangle in window coordinates.
    int X = 0;
    int Y = 0;
    int Width = LogicalWidth;
    int Height = LogicalHeight;

    static Letterbox Fit(int windowWidth, int windowHeight);

    // A window point as a point of the picture; points over the bars go to the nearest edge.
    Vector2 ToLogical(Vector2 windowPoint) const;
};

}  // namespace Zandrel
