/*
 * Turns layout texts into live objects and checks the tree that results. A test reads a text into
 * a document, has the builder build it below a form object stretched over a canvas, and then looks
 * elements up by name to inspect their components. Behaviours named in a layout come from
 * factories registered with the builder before the build. Names that cannot be resolved become log
 * warnings, and building goes on.
 */
#include "platform/ui/UILayoutBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/framework/FileUtility.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIRect.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

class Marker : public Behaviour {
public:
    void Awake() override {
        // Wakes only once the whole layout exists.
        SawLabel = FindChildByChild(transform()->Root()->gameObject(), "Label") != nullptr;
    }
    bool SawLabel = false;
};

// Uses EXPECT, since googletest's ASSERT macros cannot stand in a function that returns a value.
// After a failed read the caller goes on with an empty document.
UILayoutDocument ReadOrFail(std::string_view text) {
    std::string error;
    std::optional<UILayoutDocument> layout = UILayout::Read(text, "Test.form", error);
    EXPECT_TRUE(layout) << error;
    return layout.value_or(UILayoutDocument{});
}

// Builds layouts under a form object on a canvas.
class UILayoutBuilderTest : public ::testing::Test {
protected:
    // The builder gets a null pointer for its sprites, which is what the expected warning about
    // sprites relies on.
    UILayoutBuilderTest()
        : m_canvas(TestSupport::MakeCanvas(m_engine)),
          m_form(TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "ExampleForm", {})),
          m_builder(m_engine, nullptr) {
        // Makes the form as large as the canvas, so its children are placed against the whole 720
        // x 1280.
        m_form.GetComponent<UIRect>()->Stretch();
    }

    // Searches below the direct children too and finds inactive objects, which the checks on Hint
    // and PageTemplate need.
    GameObject* Find(std::string_view name) { return FindChildByChild(&m_form, name); }

    Engine m_engine;
    UICanvas& m_canvas;
    GameObject& m_form;
    UILayoutBuilder m_builder;
};

TEST_F(UILayoutBuilderTest, BuildsTheExampleUnderTheForm) {
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(
        std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets/GameMain/UI/UIForms/Example.form", text,
        error));
    m_builder.Build(ReadOrFail(text), "Example.form", *m_form.transform());

    ASSERT_EQ(m_form.transform()->ChildCount(), 4u);
    GameObject* panel = Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->Parent(), m_form.transform());
    EXPECT_FLOAT_EQ(panel->transform()->LocalPosition().y, 200);
    EXPECT_FLOAT_EQ(panel->GetComponent<UIRect>()->SizeDelta.x, 600);

    GameObject* bar = Find("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetComponent<UIImage>()->FillAmount, 0.5f);
    EXPECT_NE(Find("okBtn")->GetComponent<UIButton>(), nullptr);
    // The file's text carries colour tags round the first word; PlainText gives it without them.
    EXPECT_EQ(Find("Title")->GetComponent<UIText>()->PlainText(), "Zandrel example");
    EXPECT_FALSE(Find("Hint")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find("Hint")->GetComponent<OpacityGroup>()->Alpha, 0.5f);

    auto* pages = Find("Pages")->GetComponent<ScrollListView>();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->PageMode);
    EXPECT_FLOAT_EQ(pages->PageScrollDistance, 50);
    // The layout refers to the dots by name; the builder has to turn the names into objects of
    // this tree.
    EXPECT_EQ(pages->DotParent.Get(), Find("Dots"));
    EXPECT_EQ(pages->DotInstance.Get(), Find("Dot"));
    EXPECT_FALSE(Find("PageTemplate")->ActiveSelf());

    // Laid out on the canvas: the panel is 600 x 400 and 200 units above the centre.
    Rect2D box = panel->GetComponent<UIRect>()->LocalToScreen().MapBounds(
        panel->GetComponent<UIRect>()->LocalRect());
    // The left edge is 360 - 300 = 60 and the top 640 - 200 - 200 = 240, as screen y runs down.
    EXPECT_FLOAT_EQ(box.Min.x, 60);
    EXPECT_FLOAT_EQ(box.Min.y, 240);
}

TEST_F(UILayoutBuilderTest, RegisteredBehavioursWakeOnceTheTreeExists) {
    m_builder.RegisterBehaviour(
        "Marker", [](GameObject& object) -> Behaviour* { return object.AddComponent<Marker>(); });
    // Label stands after the behaviour line and below Button, so SawLabel could not be true if
    // Awake ran while that line was being built.
    m_builder.Build(ReadOrFail("zandrel-layout 1\n"
                               "element Button\n"
                               "  behaviour Marker\n"
                               "  element Label\n"),
                    "Test.form", *m_form.transform());
    auto* marker = Find("Button")->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->SawLabel);
}

TEST_F(UILayoutBuilderTest, WhatIsMissingIsAWarningNamingTheLine) {
    // Must exist before the build, or the warnings pass unrecorded.
    TestSupport::LogCapture log;
    m_builder.Build(ReadOrFail("zandrel-layout 1\n"
                               "element Icon\n"
                               "  behaviour NoSuchBehaviour\n"
                               "  image\n"
                               "    sprite shop/none\n"
                               "element List\n"
                               "  scroll\n"
                               "    dotParent Nowhere\n"),
                    "Test.form", *m_form.transform());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Test.form:3: no behaviour is registered as 'NoSuchBehaviour'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Test.form:5: no sprites to read from"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Test.form:7: the layout has no element 'Nowhere' for the page dots"));
    // The rest is built.
    EXPECT_NE(Find("Icon")->GetComponent<UIImage>(), nullptr);
    EXPECT_NE(Find("List")->GetComponent<ScrollListView>(), nullptr);
}

}  // namespace
}  // namespace Zandrel
