/*
 * Expands numbered placeholders and turns numbers into text. FormatText walks the format once; at
 * an opening brace ParsePlaceholder judges the text up to the next closing brace, and either the
 * argument or the brace itself is copied. Inserted text is not scanned again, so braces inside an
 * argument stay as they are.
 */
#include "platform/framework/Format.h"

#include <charconv>
#include <cstdio>

namespace Zandrel {

namespace {

std::string FixedText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Parses "N" or "N:Fk" between the braces; false for anything else.
bool ParsePlaceholder(std::string_view body, size_t& index, int& decimals) {
    size_t colon = body.find(':');
    std::string_view indexText = body.substr(0, colon);
    auto [end, error] =
        std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The digits must fill the whole text: "1x" stops early and an empty index does not parse, so
    // both are refused.
    if (error != std::errc() || end != indexText.data() + indexText.size()) {
        return false;
    }
    // A negative count means that no style was given, and FormatText then uses the argument's own
    // text.
    decimals = -1;
    if (colon == std::string_view::npos) {
        return true;
    }
    std::string_view style = body.substr(colon + 1);
    if (style.size() < 2 || (style[0] != 'F' && style[0] != 'f')) {
        return false;
    }
    auto [styleEnd, styleError] =
        std::from_chars(style.data() + 1, style.data() + style.size(), decimals);
    return styleError == std::errc() && styleEnd == style.data() + style.size() && decimals <= 20;
}

}  // namespace

// The text is made from the float itself, because 0.3f widened to double would print as
// 0.30000001192092896.
FormatArg::FormatArg(float value) : m_text(FloatText(value)), m_number(value), m_isNumber(true) {}

FormatArg::FormatArg(double value) : m_number(value), m_isNumber(true) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.assign(buffer, error == std::errc() ? end : buffer);
}

std::string FloatText(float value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    // Short texts stay in the string itself: no reserve, which would put them on the heap.
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Tested before placeholders, so "{{0}}" gives "{0}" and not an argument in braces.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
        size_t index = 0;
        int decimals = -1;
        // The order matters: index is compared only after parsing has set it. A single closing
        // brace also lands here, since close is npos for it.
        if (close == std::string_view::npos ||
            !ParsePlaceholder(format.substr(i + 1, close - i - 1), index, decimals) ||
            index >= args.size()) {
            out += c;
            continue;
        }
        const FormatArg& arg = args.begin()[index];
        out += decimals >= 0 && arg.IsNumber() ? FixedText(arg.Number(), decimals) : arg.Text();
        // Moves to the closing brace; the loop's own step then passes it.
        i = close;
    }
    return out;
}

}  // namespace Zandrel
