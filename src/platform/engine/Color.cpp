/*
 * Converts colours between float channels and hex text and blends them; parsing and writing both
 * go through one two-digit byte per channel, in r, g, b, a order.
 */
#include "platform/engine/Color.h"

#include <algorithm>
#include <cmath>

namespace Zandrel {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The byte written at text[0..1] as a 0..1 channel, or a negative value when not hex.
float Channel(std::string_view text) {
    const int high = HexDigit(text[0]);
    const int low = HexDigit(text[1]);
    return high < 0 || low < 0 ? -1.0f : static_cast<float>(high * 16 + low) / 255.0f;
}

int Byte(float channel) {
    // NaN fails both comparisons of clamp's order, so it is mapped to 0 first.
    const float value = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    // Rounding to nearest lets a parsed byte come back unchanged, where truncation could lose one;
    // 0.5 gives 127.5, hence 128.
    return static_cast<int>(std::lround(value * 255.0f));
}

}  // namespace

Color Color::Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    // The length is tested first, so text[0] is not read from an empty view.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    Color color;
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    // Seven characters give 3 pairs and leave alpha at its default of 1; nine give 4.
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        *channels[i] = Channel(text.substr(1 + 2 * i, 2));
        if (*channels[i] < 0) {
            return std::nullopt;
        }
    }
    return color;
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int bytes[] = {Byte(r), Byte(g), Byte(b), Byte(a)};
    std::string text = "#";
    // Opacity is judged on the rounded byte: an alpha of 0.999 gives 254.745, so 255, and is left
    // out.
    const int count = bytes[3] == 255 ? 3 : 4;
    for (int i = 0; i < count; ++i) {
        text += kDigits[bytes[i] / 16];
        text += kDigits[bytes[i] % 16];
    }
    return text;
}

}  // namespace Zandrel
