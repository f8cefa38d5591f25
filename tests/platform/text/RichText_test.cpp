/*
 * Checks how RichText turns tagged source into plain text and a list of styled runs. Each row of
 * the table is parsed, its runs are copied into RunView values that own their text, and the whole
 * list is compared at once. A last test parses twice with one object to show that nothing is kept
 * from the first text.
 */
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Zandrel {
namespace {

// A run as the table writes it: its text, colour (empty for the label's own), size, bold and
// sprite.
struct RunView {
    // The defaults describe an unstyled run, so a row can write {"+3"} and name only what differs.
    // Size 0 stands for no size tag and sprite -1 for no sprite.
    RunView(std::string text, std::string color = "", float size = 0, bool bold = false,
            int sprite = -1)
        : Text(std::move(text)), Color(std::move(color)), Size(size), Bold(bold), Sprite(sprite) {}

    std::string Text;
    std::string Color;
    float Size = 0;
    bool Bold = false;
    int Sprite = -1;
    // Compares every field, which lets EXPECT_EQ match whole vectors of runs.
    bool operator==(const RunView&) const = default;
};

// GoogleTest prints failed comparisons with this; it finds the operator because it stands in the
// same namespace as RunView.
std::ostream& operator<<(std::ostream& out, const RunView& run) {
    return out << "{\"" << run.Text << "\" " << run.Color << " size " << run.Size
               << (run.Bold ? " bold" : "") << " sprite " << run.Sprite << "}";
}

struct ParseCase {
    std::string Name;
    std::string Source;
    std::string Plain;
    std::vector<RunView> Runs;
};

class RichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, SplitsIntoStyledRunsAndPlainText) {
    const ParseCase& c = GetParam();
    RichText text;
    text.Parse(c.Source);
    EXPECT_EQ(text.PlainText(), c.Plain);
    std::vector<RunView> runs;
    for (const TextRun& run : text.Runs()) {
        // A run without its own colour becomes an empty string, so it can't be mistaken for one
        // that sets a colour.
        runs.push_back({std::string(text.TextOf(run)), run.HasColor ? run.Color.ToHex() : "",
                        run.Size, run.Bold, run.Sprite});
    }
    EXPECT_EQ(runs, c.Runs);
}

// A tag that can't be applied stays in the text and does not split the run, so
// "a</color></b></size>b" is a single run. Closing an inner colour brings back the outer one: c is
// #FF0000 again after b. A sprite is a run with empty text, so it adds nothing to the plain text.
// In "<<b>>" the first bracket is text, <b> is the tag, and the last bracket is bold text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    ::testing::Values(
        ParseCase{"Plain", "+3", "+3", {{"+3"}}}, ParseCase{"Empty", "", "", {}},
        ParseCase{"Colour",
                  "State <color=#F8F868>Run</color> is already exist!!",
                  "State Run is already exist!!",
                  {{"State "}, {"Run", "#F8F868"}, {" is already exist!!"}}},
        ParseCase{
            "ColourWithAlpha", "<color=#FF000080>half</color>", "half", {{"half", "#FF000080"}}},
        ParseCase{"NestedSizeBoldColour",
                  "<size=15><b><color=#F87376>Error:</color>text</b></size>",
                  "Error:text",
                  {{"Error:", "#F87376", 15, true}, {"text", "", 15, true}}},
        ParseCase{"NestedColoursReturnToTheOuter",
                  "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
                  "abcd",
                  {{"a", "#FF0000"}, {"b", "#00FF00"}, {"c", "#FF0000"}, {"d"}}},
        ParseCase{"UnclosedLastsToTheEnd", "<size=40>big", "big", {{"big", "", 40}}},
        ParseCase{"InlineSprite", "<sprite=2>", "", {{"", "", 0, false, 2}}},
        ParseCase{
            "SpriteBetweenWords", "x<sprite=12> 5", "x 5", {{"x"}, {"", "", 0, false, 12}, {" 5"}}},
        ParseCase{"UnknownTagIsText", "<i>slanted</i>", "<i>slanted</i>", {{"<i>slanted</i>"}}},
        ParseCase{"BadColourIsText",
                  "<color=red>r</color>",
                  "<color=red>r</color>",
                  {{"<color=red>r</color>"}}},
        ParseCase{"ShortHexIsText", "<color=#FFF>w", "<color=#FFF>w", {{"<color=#FFF>w"}}},
        ParseCase{"ZeroSizeIsText", "<size=0>z", "<size=0>z", {{"<size=0>z"}}},
        ParseCase{"HugeSizeIsText", "<size=5000>z", "<size=5000>z", {{"<size=5000>z"}}},
        ParseCase{"NegativeSpriteIsText", "<sprite=-1>", "<sprite=-1>", {{"<sprite=-1>"}}},
        ParseCase{"CloseWithNothingOpenIsText",
                  "a</color></b></size>b",
                  "a</color></b></size>b",
                  {{"a</color></b></size>b"}}},
        ParseCase{"UnclosedBracketIsText",
                  "1 < 2 <color=#FFFFFF",
                  "1 < 2 <color=#FFFFFF",
                  {{"1 < 2 <color=#FFFFFF"}}},
        ParseCase{"LoneAngles", "<<b>>", "<>", {{"<"}, {">", "", 0, true}}},
        ParseCase{"NewlinesStay",
                  "one\n<color=#000000>two</color>",
                  "one\ntwo",
                  {{"one\n"}, {"two", "#000000"}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.Name; });

// The second text has no tags, so a leftover run or bold style from the first would show in the
// count or the flag.
TEST(RichTextTest, ParsingAgainReplacesTheRuns) {
    RichText text;
    text.Parse("<b>first</b>");
    text.Parse("second");
    EXPECT_EQ(text.PlainText(), "second");
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_FALSE(text.Runs()[0].Bold);
}

}  // namespace
}  // namespace Zandrel
