/*
 * Fits the fixed-size picture into a window and maps window points back through the resulting
 * rectangle.
 */
#include "app/desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Zandrel {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox box;
    box.WindowWidth = std::max(windowWidth, 0);
    box.WindowHeight = std::max(windowHeight, 0);
    // The tighter side decides: a 1280 by 720 window gives min(1.78, 0.5625), so the picture is
    // 405 by 720 with X at 437.
    double scale = std::min(static_cast<double>(box.WindowWidth) / LogicalWidth,
                            static_cast<double>(box.WindowHeight) / LogicalHeight);
    box.Width = static_cast<int>(std::lround(LogicalWidth * scale));
    box.Height = static_cast<int>(std::lround(LogicalHeight * scale));
    box.X = (box.WindowWidth - box.Width) / 2;
    box.Y = (box.WindowHeight - box.Height) / 2;
    return box;
}

Vector2 Letterbox::ToLogical(Vector2 windowPoint) const {
    // A window shrunk to nothing shows no picture; its middle is as good a guess as any.
    if (Width <= 0 || Height <= 0) {
        // Returning here also avoids the division by a zero Width or Height below.
        return {LogicalWidth / 2.0f, LogicalHeight / 2.0f};
    }
    float x = (windowPoint.x - X) * LogicalWidth / Width;
    float y = (windowPoint.y - Y) * LogicalHeight / Height;
    return {std::clamp(x, 0.0f, static_cast<float>(LogicalWidth)),
            std::clamp(y, 0.0f, static_cast<float>(LogicalHeight))};
}

}  // namespace Zandrel
