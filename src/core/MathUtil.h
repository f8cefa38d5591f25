#pragma once

#include <span>
#include <vector>

namespace Zandrel::Kv {

// The numeric helpers gameplay and forms share. Every draw comes from the one shared generator.
class MathUtil {
public:
    // min + u * (max - min), u uniform in [0, 1).
    static float Random(float min, float max);
    // Uniform in [min, max); min when max == min.
    static int Random(int min, int max);

    // A random element, or T's default for an empty array (which draws nothing).
    template <typename T>
    static T RandomOneFormArr(std::span<const T> arr) {
        if (arr.empty()) {
            return T{};
        }
        return arr[static_cast<size_t>(Random(0, static_cast<int>(arr.size())))];
    }
    template <typename T>
    static T RandomOneFormArr(const std::vector<T>& arr) {
        return RandomOneFormArr(std::span<const T>(arr));
    }

    // Exactly ten random swaps, whatever the length; returns the same array.
    static std::vector<int>& RandomSortArr(std::vector<int>& arr);

    // Rises 0 to 1 over a second, holds for interval seconds, falls back over a second, holds.
    static float LinearLoop01(float t, float interval, float delay);

    // The angle folded into [-180, 180]; 180 and -180 stay as they are.
    static float ClampEuler(float value);
};

}  // namespace Zandrel::Kv
