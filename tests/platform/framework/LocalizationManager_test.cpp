/*
 * Hands dictionary text straight to LocalizationManager and checks the entries or the error that
 * come out. A line holds a key, a tab and a value, and the second argument of LoadDictionary is
 * the name that errors begin with. A load is all or nothing, so a failed one must leave the
 * earlier entries untouched.
 */
#include "platform/framework/LocalizationManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Zandrel {
namespace {

TEST(LocalizationTest, TurnsEscapesIntoCharacters) {
    // In the text itself, the fifth case is two backslashes and an n, which must become a
    // backslash and an n, not a line break; escapes therefore have to be read once, from left to
    // right. In "raw\ttab" only the first tab of the line splits key from value.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"two\\nlines", "two\nlines"},
        {"a\\tb", "a\tb"},
        {"back\\\\slash", "back\\slash"},
        {"\\\\n", "\\n"},
        {"raw\ttab", "raw\ttab"},
        {"", ""},
        {" spaced ", " spaced "},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& [written, expected] : cases) {
        // A new dictionary for each case, since a second "Key" would be refused as already held.
        LocalizationManager dictionary;
        std::string error;
        ASSERT_TRUE(dictionary.LoadDictionary("Key\t" + written, "d.txt", error)) << error;
        EXPECT_EQ(dictionary.GetRawString("Key"), expected) << written;
    }
}

TEST(LocalizationTest, SkipsCommentsAndEmptyLines) {
    LocalizationManager dictionary;
    std::string error;
    // Mixes both line endings: a carriage return left in place would end up in "Start" and make
    // the blank line look like one without a tab.
    ASSERT_TRUE(dictionary.LoadDictionary("# Menu\r\n\r\nMenu.Start\tStart\r\n\nMenu.Quit\tQuit\n",
                                          "Default.txt", error))
        << error;
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ(dictionary.GetString("Menu.Start"), "Start");
    EXPECT_EQ(dictionary.GetString("Menu.Quit"), "Quit");
}

TEST(LocalizationTest, AMissingKeyShowsTheKey) {
    LocalizationManager dictionary;
    std::string error;
    ASSERT_TRUE(dictionary.LoadDictionary("Known\tValue", "d.txt", error)) << error;
    EXPECT_EQ(dictionary.GetString("Menu.Missing"), "Menu.Missing");
    EXPECT_FALSE(dictionary.HasRawString("Menu.Missing"));
    // GetString falls back to the key, so only the raw calls can tell a missing entry from a real
    // one.
    EXPECT_EQ(dictionary.GetRawString("Menu.Missing"), std::nullopt);
    EXPECT_TRUE(dictionary.HasRawString("Known"));
}

TEST(LocalizationTest, ABadLineFailsTheLoadAndKeepsTheDictionary) {
    const std::pair<std::string, std::string> cases[] = {
        {"A\t1\nNo tab here\n", "More.txt:2: the line has no tab between key and value"},
        {"A\t1\n\tvalue\n", "More.txt:2: the key is empty"},
        {"A\t1\n#c\nA\t2\n", "More.txt:3: the key 'A' is already held"},
        {"Old\tagain\n", "More.txt:1: the key 'Old' is already held"},
        {"A\t1\nB\tbad \\q escape\n", "More.txt:2: unknown escape '\\q'"},
        {"A\t1\nB\tends in \\\n", "More.txt:2: the value ends in a lone backslash"},
        {"A\t1\nB\tD\xffrop\n", "More.txt:2: the line is not UTF-8: 'B\tD\\xFFrop'"},
        {"A\t1\nK\xc3\tv\n", "More.txt:2: the line is not UTF-8: 'K\\xC3\tv'"},
    };
    for (const auto& [text, expected] : cases) {
        LocalizationManager dictionary;
        std::string error;
        ASSERT_TRUE(dictionary.LoadDictionary("Old\tkept", "Default.txt", error)) << error;
        EXPECT_FALSE(dictionary.LoadDictionary(text, "More.txt", error)) << text;
        EXPECT_EQ(error, expected);
        // Most of these texts start with a good line, "A"; it must not get in when a later line
        // fails.
        EXPECT_EQ(dictionary.Count(), 1u);
        EXPECT_EQ(dictionary.GetString("Old"), "kept");
        EXPECT_FALSE(dictionary.HasRawString("A"));
    }
}

TEST(LocalizationTest, LanguageIsEnglishUntilSet) {
    LocalizationManager dictionary;
    EXPECT_EQ(dictionary.Language(), "English");
    dictionary.SetLanguage("German");
    EXPECT_EQ(dictionary.Language(), "German");
}

}  // namespace
}  // namespace Zandrel
