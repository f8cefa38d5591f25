/*
 * Checks with tables of byte strings which input counts as valid UTF-8 and how PrintableText
 * escapes and shortens text for display.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace Zandrel {
namespace {

TEST(Utf8Test, TellsWellFormedTextFromBrokenBytes) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // The NUL row passes its length, because a string built from the bare literal would stop at
    // the NUL.
    const Case cases[] = {
        {"empty", "", true},
        {"ascii", "Level {0}", true},
        {"two, three and four bytes", "Zo\xc3\xab \xe6\xb0\xb4 \xf0\x9f\x92\xa7", true},
        {"the last code point", "\xf4\x8f\xbf\xbf", true},
        {"a NUL is a character", std::string("a\0b", 3), true},
        {"a stray continuation byte", "a\x80", false},
        {"a lead byte at the end", "a\xc3", false},
        {"a lead byte before ascii", "\xe6\xb0x", false},
        {"an overlong slash", "\xc0\xaf", false},
        {"an overlong three-byte form", "\xe0\x80\xaf", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"past the last code point", "\xf4\x90\x80\x80", false},
        {"a byte no sequence starts with", "\xff\xfe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.name;
    }
}

TEST(Utf8Test, PrintableTextEscapesWhatCannotBeShownAndCutsLongText) {
    struct Case {
        const char* name;
        std::string text;
        size_t maxBytes;
        std::string printed;
    };
    // The limit counts source bytes but lets a started character finish: with 3, "ab" plus a
    // three-byte character keeps all 5 bytes before the dots. That literal is written in two
    // pieces because a hex escape takes in every hex digit after it, and c and d are hex digits.
    const Case cases[] = {
        {"plain text stays", "Straw hat", 80, "Straw hat"},
        {"other scripts stay", "\xe6\xb0\xb4 drop", 80, "\xe6\xb0\xb4 drop"},
        {"control characters but the tab", std::string("a\0\tb\x7f\n", 6), 80,
         "a\\x00\tb\\x7F\\x0A"},
        {"broken bytes, one by one",
         "\xff\xfe"
         "ok\xc3",
         80, "\\xFF\\xFEok\\xC3"},
        {"long text is cut", std::string(100, 'a'), 10, std::string(10, 'a') + "..."},
        {"a sequence is not split",
         "ab\xe6\xb0\xb4"
         "cd",
         3, "ab\xe6\xb0\xb4..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintableText(c.text, c.maxBytes), c.printed) << c.name;
    }
}

}  // namespace
}  // namespace Zandrel
