#include "app/web/PictureSize.h"

#include <algorithm>
#include <cmath>

namespace Zandrel {

PictureSize PictureSize::ForCanvas(double cssWidth, double cssHeight, double devicePixelRatio) {
    double block = std::min(cssWidth / 9, cssHeight / 16) * devicePixelRatio;
    // A box not laid out yet (or a ratio the browser does not give) draws the smallest.
    if (!std::isfinite(block)) {
        block = 0;
    }
    int size = static_cast<int>(std::clamp(std::floor(block), static_cast<double>(SmallestBlock),
                                           static_cast<double>(LargestBlock)));
    return {9 * size, 16 * size};
}

}  // namespace Zandrel
