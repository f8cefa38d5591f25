#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Zandrel {

// Whether text is well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
// surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Text from a file as a message may quote it: control characters other than the tab and bytes
// that are not well-formed UTF-8 are written as \xNN, and text past maxBytes is cut off with
// "...". Usually a cell or a line, so a log line stays readable whatever a broken file holds.
std::string PrintableText(std::string_view text, size_t maxBytes = 80);

}  // namespace Zandrel
