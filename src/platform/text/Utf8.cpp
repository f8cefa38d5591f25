#include "platform/text/Utf8.h"

#include <cstdint>

namespace Zandrel {

namespace {

// The lead byte of a sequence of more than one byte: the bits that mark it, the sequence's
// length and the least code point it may hold (a smaller one is an overlong form).
struct Lead {
    uint8_t Mask;
    uint8_t Marker;
    size_t Length;
    uint32_t Lowest;
};

constexpr Lead Leads[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// The length of the well-formed sequence at the start of text, or 0 when it is not one.
size_t SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    if (byte(0) < 0x80) {
        return 1;
    }
    for (const Lead& lead : Leads) {
        if ((byte(0) & lead.Mask) != lead.Marker) {
            continue;
        }
        if (text.size() < lead.Length) {
            return 0;
        }
        uint32_t code = byte(0) & static_cast<uint8_t>(~lead.Mask);
        for (size_t i = 1; i < lead.Length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) {
                return 0;
            }
            code = code << 6 | (byte(i) & 0x3F);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        return code < lead.Lowest || surrogate || code > 0x10FFFF ? 0 : lead.Length;
    }
    return 0;
}

void AppendHex(std::string& out, uint8_t byte) {
    constexpr char Digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += Digits[byte >> 4];
    out += Digits[byte & 0x0F];
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string PrintableText(std::string_view text, size_t maxBytes) {
    std::string out;
    size_t taken = 0;
    while (taken < text.size() && taken < maxBytes) {
        const std::string_view rest = text.substr(taken);
        const size_t length = SequenceLength(rest);
        const auto lead = static_cast<uint8_t>(rest[0]);
        const bool control = (lead < 0x20 && lead != '\t') || lead == 0x7F;
        if (length == 0 || control) {
            AppendHex(out, lead);
            ++taken;
        } else {
            out += rest.substr(0, length);
            taken += length;
        }
    }
    return taken < text.size() ? out + "..." : out;
}

}  // namespace Zandrel
