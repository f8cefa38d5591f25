/*
 * Draws random values from the shared generator and shapes times and angles with plain arithmetic.
 * Each draw advances that generator, so changing how many a helper makes changes what later
 * callers get.
 */
#include "core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/framework/Random.h"

namespace Zandrel::Kv {

float MathUtil::Random(float min, float max) {
    double u = Zandrel::Random::Shared().NextDouble();
    return static_cast<float>(min + u * (static_cast<double>(max) - min));
}

int MathUtil::Random(int min, int max) {
    return Zandrel::Random::Shared().Range(min, max);
}

std::vector<int>& MathUtil::RandomSortArr(std::vector<int>& arr) {
    if (arr.empty()) {
        return arr;
    }
    int length = static_cast<int>(arr.size());
    for (int i = 0; i < 10; ++i) {
        // The upper bound is exclusive, so length is never drawn as an index. Both draws may give
        // the same place, and that swap changes nothing.
        int a = Random(0, length);
        int b = Random(0, length);
        std::swap(arr[static_cast<size_t>(a)], arr[static_cast<size_t>(b)]);
    }
    return arr;
}

float MathUtil::LinearLoop01(float t, float interval, float delay) {
    float local = t - delay;
    if (local < 0) {
        return 0;
    }
    // One period is a one-second move plus the hold; even periods rise and odd ones fall. With
    // interval 2 and delay 1 the period is 3: t = 1.5 gives 0.5, t = 3 holds at 1, t = 4.5 is
    // half-way down at 0.5, and t = 6 holds at 0.
    float period = interval + 1;
    float n = std::floor(local / period);
    float f = std::clamp(std::fmod(local, period), 0.0f, 1.0f);
    return std::fmod(n, 2.0f) == 0 ? f : 1 - f;
}

float MathUtil::ClampEuler(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Large angles are reduced first: subtracting 360 from them one turn at a time never ends
    // once 360 is below their precision.
    if (std::abs(value) > 540) {
        // The remainder keeps the sign and may still lie outside the range, which the loops below
        // settle: -700 becomes -340, then 20.
        value = std::fmod(value, 360.0f);
    }
    while (value > 180) {
        value -= 360;
    }
    while (value < -180) {
        value += 360;
    }
    return value;
}

}  // namespace Zandrel::Kv
