#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zandrel {

// An RGBA colour, each channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static Color White() { return {1, 1, 1, 1}; }
    // "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);
    // Channel by channel, alpha included; t is clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);

    // "#RRGGBB" when opaque, else "#RRGGBBAA"; channels are rounded to 8 bits and clamped.
    std::string ToHex() const;

    bool operator==(const Color&) const = default;
};

}  // namespace Zandrel
