/*
 * Feeds layout texts to the reader and checks the document or the error message that comes back.
 * The good texts are read field by field, one of them the example file in the source tree. The bad
 * ones go through a table in which each row pairs a text with its whole message, so wording and
 * line number are both fixed. No engine runs here: names stay strings and no objects are made. The
 * last tests hold the limits on nesting and file size.
 */
#include "platform/ui/UILayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/framework/FileUtility.h"

namespace Zandrel {
namespace {

const std::filesystem::path ExampleFile =
    std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/UI/UIForms/Example.form";

TEST(UILayoutTest, ReadsTheExampleLayout) {
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(ExampleFile, text, error)) << error;
    std::optional<UILayoutDocument> layout = UILayout::Read(text, "Example.form", error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->Elements.size(), 4u);
    EXPECT_EQ(layout->Elements[2].RowSpacing, 12);
    const UIElementDesc& panel = layout->Elements[0];
    EXPECT_EQ(panel.Name, "Panel");
    EXPECT_FLOAT_EQ(panel.Position.y, 200);
    // Image is set only where the element has an image block, so it is asserted before it is
    // dereferenced.
    ASSERT_TRUE(panel.Image);
    // The last two digits are the alpha, here CC or 204 of 255.
    EXPECT_EQ(panel.Image->Color.ToHex(), "#1A2038CC");
    ASSERT_EQ(panel.Children.size(), 3u);
    const UIElementDesc& title = panel.Children[0];
    // Anchor and pivot both at y 1 hang the title from the panel's upper edge, since y runs up
    // from 0 at the bottom.
    EXPECT_FLOAT_EQ(title.AnchorMin.y, 1);
    EXPECT_FLOAT_EQ(title.Pivot.y, 1);
    ASSERT_TRUE(title.Text);
    // The colour tags stay in the value as written; the reader does not interpret them.
    EXPECT_EQ(title.Text->Value, "<color=#FFD24A>Zandrel</color> example");
    EXPECT_FLOAT_EQ(title.Text->FontSize, 40);
    const UIElementDesc& bar = panel.Children[1];
    EXPECT_EQ(bar.Image->Fill, ImageFill::Horizontal);
    EXPECT_FLOAT_EQ(bar.Image->FillAmount, 0.5f);
    EXPECT_TRUE(panel.Children[2].Button);
    const UIElementDesc& pages = layout->Elements[1];
    ASSERT_TRUE(pages.Scroll);
    EXPECT_TRUE(pages.Scroll->PageMode);
    // Kept as the name written; the builder looks up the object later.
    EXPECT_EQ(pages.Scroll->DotInstance, "Dot");
    EXPECT_FALSE(pages.Children[0].Active);
    const UIElementDesc& hint = layout->Elements[3];
    ASSERT_TRUE(hint.Group);
    EXPECT_FALSE(hint.Group->BlocksRaycasts);
    EXPECT_EQ(hint.Text->Horizontal, HorizontalAlign::Left);
    EXPECT_EQ(hint.Text->Vertical, VerticalAlign::Top);
    EXPECT_FALSE(hint.Text->Wrap);
}

TEST(UILayoutTest, QuotedTextsKeepSpacesAndEscapes) {
    std::string error;
    auto layout = UILayout::Read(
        "zandrel-layout 1\nelement \"Two words\"\n  text\n    value \"a \\\"b\\\"\\nc \\\\\"\n",
        "Quotes.form", error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->Elements[0].Name, "Two words");
    EXPECT_EQ(layout->Elements[0].Text->Value, "a \"b\"\nc \\");
}

struct BadLayout {
    std::string Name;
    std::string Text;
    // The message, after "Bad.form:".
    std::string Error;
};

class UILayoutErrorTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(UILayoutErrorTest, NamesTheFileLineAndReason) {
    std::string error;
    EXPECT_FALSE(UILayout::Read(GetParam().Text, "Bad.form", error));
    EXPECT_EQ(error, "Bad.form:" + GetParam().Error);
}

const std::string H = "zandrel-layout 1\n";

INSTANTIATE_TEST_SUITE_P(
    Refused, UILayoutErrorTest,
    ::testing::Values(
        BadLayout{"Empty", "", "1: the file is empty; it must start with \"zandrel-layout 1\""},
        BadLayout{"WrongHeader", "zandrel-layout 2\n",
                  "1: the first line must be \"zandrel-layout 1\""},
        BadLayout{"NoElement", H, "1: the layout has no element"},
        BadLayout{"UnknownTopLevel", H + "# comment\n\nimage\n",
                  "4: expected \"element NAME\" at the top level, not \"image\""},
        BadLayout{"IndentedTop", H + "  element A\n", "2: a top-level line must not be indented"},
        BadLayout{"UnknownSetting", H + "element A\n  colour #FFFFFF\n",
                  "3: \"colour\" is not an element setting"},
        BadLayout{"AnchorOutOfRange", H + "element A\n  anchors 0 0 1.5 1\n",
                  "3: \"anchors\" takes 4 numbers from 0 to 1; \"1.5\" is not one"},
        BadLayout{"AnchorsCrossed", H + "element A\n  anchors 0.6 0 0.4 1\n",
                  "3: \"anchors\" are MIN_X MIN_Y MAX_X MAX_Y, each minimum at most its maximum"},
        BadLayout{"TooFewNumbers", H + "element A\n  size 10\n",
                  "3: \"size\" takes 2 numbers from -10000 to 10000"},
        BadLayout{"NotANumber", H + "element A\n  position 1 up\n",
                  "3: \"position\" takes 2 numbers from -10000 to 10000; \"up\" is not one"},
        BadLayout{"InfinityIsNoNumber", H + "element A\n  rotation inf\n",
                  "3: \"rotation\" takes 1 number from -360 to 360; \"inf\" is not one"},
        BadLayout{"Repeated", H + "element A\n  size 1 1\n  size 2 2\n",
                  "4: \"size\" is given twice"},
        BadLayout{"BadBool", H + "element A\n  active yes\n",
                  "3: \"active\" takes one of false, true, not \"yes\""},
        BadLayout{"BadColour", H + "element A\n  image\n    color red\n",
                  "4: \"red\" is not a colour #RRGGBB or #RRGGBBAA"},
        BadLayout{"FillAmountOutOfRange", H + "element A\n  image\n    fillAmount 2\n",
                  "4: \"fillAmount\" takes 1 number from 0 to 1; \"2\" is not one"},
        BadLayout{"FillOriginAcross", H + "element A\n  image\n    fill vertical\n",
                  "3: a horizontal fill starts left or right, a vertical one bottom or top"},
        BadLayout{"ImageAndText", H + "element A\n  image\n  text\n",
                  "2: an element shows an image or a text, not both"},
        BadLayout{"FontTooLarge", H + "element A\n  text\n    fontSize 900\n",
                  "4: \"fontSize\" takes 1 number from 1 to 500; \"900\" is not one"},
        BadLayout{"BadAlign", H + "element A\n  text\n    align middle center\n",
                  "4: \"align\" takes one of left, center, right, not \"middle\""},
        BadLayout{"DeeperThanItsBlock", H + "element A\n  size 1 1\n    pivot 0 0\n",
                  "4: indented deeper than its block; only element, image, text, group and "
                  "scroll lines open a block"},
        BadLayout{"OutOfLine", H + "element A\n    size 1 1\n  pivot 0 0\n",
                  "4: does not line up with the lines of its block"},
        BadLayout{"Tab", H + "element A\n\tsize 1 1\n",
                  "3: tabs are not allowed; indent with spaces"},
        BadLayout{"UnclosedQuote", H + "element \"A\n", "2: a quoted text is not closed"},
        BadLayout{"UnknownEscape", H + "element \"A\\t\"\n",
                  "2: unknown escape \\t in a quoted text"},
        BadLayout{"SlashInName", H + "element a/b\n", "2: a name has 1 to 128 bytes and no '/'"},
        BadLayout{"NameMissing", H + "element\n", "2: \"element\" takes one name"},
        BadLayout{"ButtonWithValue", H + "element A\n  button yes\n",
                  "3: \"button\" takes nothing"},
        BadLayout{"ScrollDirection", H + "element A\n  scroll\n    direction diagonal\n",
                  "4: \"direction\" takes one of horizontal, vertical, not \"diagonal\""},
        BadLayout{"LongLine", H + "element " + std::string(5000, 'a') + "\n",
                  "2: the line is longer than 4096 bytes"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return info.param.Name; });

TEST(UILayoutTest, NestingIsBounded) {
    std::string text = H;
    for (size_t depth = 0; depth <= UILayout::MaxDepth; ++depth) {
        text += std::string(depth * 2, ' ') + "element E\n";
    }
    std::string error;
    EXPECT_FALSE(UILayout::Read(text, "Deep.form", error));
    EXPECT_EQ(error, "Deep.form:34: elements nest deeper than 32 levels");
}

TEST(UILayoutTest, TheFileSizeIsBounded) {
    std::string error;
    // One byte over the limit of 1024 x 1024. The text has no header either, so the message also
    // shows that the size is checked first.
    EXPECT_FALSE(UILayout::Read(std::string(UILayout::MaxFileBytes + 1, '\n'), "Big.form", error));
    EXPECT_EQ(error, "Big.form:1: the file is larger than 1048576 bytes");
}

}  // namespace
}  // namespace Zandrel
