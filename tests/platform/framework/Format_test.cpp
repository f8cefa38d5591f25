/*
 * Checks how Format fills numbered placeholders from arguments of several types, and what it
 * leaves as written.
 */
#include "platform/framework/Format.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

TEST(FormatTest, ReplacesPlaceholdersByPosition) {
    struct Case {
        std::string text, expected;
    };
    // Format runs while the table is built; the loop only compares. Doubled braces print as single
    // ones, so "{{0}} {0}" with 7 gives "{0} 7".
    const Case cases[] = {
        {Format("Can not load entity id '{0}' from data table.", 12),
         "Can not load entity id '12' from data table."},
        {Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
        {Format("x{0:F1}", 2.25f), "x2.2"},  // round half to even on the binary value
        {Format("x{0:F1}", 1.5f), "x1.5"},
        {Format("{0:F2}", 3), "3.00"},
        {Format("{0}", 0.3f), "0.3"},
        {Format("{0}", 1.0f), "1"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{{0}} {0}", 7), "{0} 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(FormatTest, KeepsPlaceholdersItCannotFill) {
    // With one argument, index 1 has nothing to show and stays in the text, while a number format
    // on a string is ignored.
    EXPECT_EQ(Format("{1} and {0}", "only"), "{1} and only");
    EXPECT_EQ(Format("{x} {0:G} {0", 5), "{x} {0:G} {0");
    EXPECT_EQ(Format("{0:F1}", "text"), "text");
}

}  // namespace
}  // namespace Zandrel
