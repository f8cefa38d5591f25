/*
 * Builds a small tree of overlapping images on a canvas, probes a point and compares the names of
 * the objects hit, in order. A fixture holds the tree; a test or a row of the exclusion table
 * changes its components, and the canvas is rebuilt before the ray is cast. Other tests read what
 * a rebuild leaves behind: the alpha of the laid-out elements and the scale factor. The canvas's
 * reference is 720 x 1280, so on a screen of that size one canvas unit is one pixel.
 */
#include "platform/ui/UICanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIText.h"

namespace Zandrel {
namespace {

using Names = std::vector<std::string>;

// Three overlapping 200 x 200 images at the screen centre: Back, then Middle with a child
// Front; every one of them covers the point probed.
class UICanvasRaycastTest : public ::testing::Test {
protected:
    // Back is added before Middle, so it is drawn first and lies beneath. Front needs Middle as
    // its parent, so the members must stay declared in this order.
    UICanvasRaycastTest()
        : m_canvas(TestSupport::MakeCanvas(m_engine)),
          m_back(Add(*m_canvas.gameObject(), "Back")),
          m_middle(Add(*m_canvas.gameObject(), "Middle")),
          m_front(Add(m_middle, "Front")) {}

    GameObject& Add(GameObject& parent, const std::string& name) {
        GameObject& element = TestSupport::AddElement(m_engine, parent, name, {200, 200});
        TestSupport::AddImage(element);
        return element;
    }

    Names HitsAt(Vector2 point) {
        // Laying out again on each call makes the ray see what a test has just changed, so one
        // test can probe, change and probe again.
        m_canvas.Rebuild({720, 1280});
        std::vector<GameObject*> hits;
        m_canvas.RaycastAll(point, hits);
        Names names;
        for (GameObject* hit : hits) {
            names.push_back(hit->Name());
        }
        return names;
    }

    Engine m_engine;
    UICanvas& m_canvas;
    GameObject& m_back;
    GameObject& m_middle;
    GameObject& m_front;
};

TEST_F(UICanvasRaycastTest, HitsComeTopmostFirstInDrawingOrder) {
    EXPECT_EQ(HitsAt({360, 640}), (Names{"Front", "Middle", "Back"}));
    // The images span x 260..460 and y 540..740, so this point meets none of them, and the canvas
    // object itself is not a hit.
    EXPECT_EQ(HitsAt({10, 10}), Names{});
}

struct Exclusion {
    std::string Name;
    std::function<void(GameObject& middle)> Change;
    Names Expected;
};

class UICanvasExclusionTest : public UICanvasRaycastTest,
                              public ::testing::WithParamInterface<Exclusion> {};

TEST_P(UICanvasExclusionTest, LeavesOutWhatCannotTakeThePointer) {
    GetParam().Change(m_middle);
    EXPECT_EQ(HitsAt({360, 640}), GetParam().Expected);
}

// Two outcomes are told apart: Front and Back means only Middle's own graphic dropped out, Back
// alone means its child went with it. A zero alpha in the colour is of the first kind, a zero
// alpha in a group of the second. A group at 0.1 still hits, so being faint excludes nothing.
INSTANTIATE_TEST_SUITE_P(
    HiddenTransparentAndNonTargets, UICanvasExclusionTest,
    ::testing::Values(
        Exclusion{"InactiveTakesItsChildren",
                  [](GameObject& middle) { middle.SetActive(false); },
                  {"Back"}},
        Exclusion{"NotARaycastTarget",
                  [](GameObject& middle) { middle.GetComponent<UIImage>()->RaycastTarget = false; },
                  {"Front", "Back"}},
        Exclusion{"FullyTransparentColour",
                  [](GameObject& middle) { middle.GetComponent<UIImage>()->Color.a = 0; },
                  {"Front", "Back"}},
        Exclusion{"TransparentGroupHidesTheSubtree",
                  [](GameObject& middle) { middle.AddComponent<OpacityGroup>()->Alpha = 0; },
                  {"Back"}},
        Exclusion{"FaintGroupStillHits",
                  [](GameObject& middle) { middle.AddComponent<OpacityGroup>()->Alpha = 0.1f; },
                  {"Front", "Middle", "Back"}},
        Exclusion{
            "GroupLettingThePointerThrough",
            [](GameObject& middle) { middle.AddComponent<OpacityGroup>()->BlocksRaycasts = false; },
            {"Back"}},
        Exclusion{"DisabledImage",
                  [](GameObject& middle) { middle.GetComponent<UIImage>()->SetEnabled(false); },
                  {"Front", "Back"}},
        Exclusion{"LabelsLetThePointerThroughUnlessAsked",
                  [](GameObject& middle) {
                      middle.GetComponent<UIImage>()->SetEnabled(false);
                      middle.AddComponent<UIText>()->SetText("label");
                  },
                  {"Front", "Back"}},
        Exclusion{"MovedAway",
                  [](GameObject& middle) {
                      // Middle then spans x 560..760 and carries Front along, which leaves x 360
                      // to Back.
                      middle.transform()->SetLocalPosition({300, 0, 0});
                  },
                  {"Back"}}),
    [](const ::testing::TestParamInfo<Exclusion>& info) { return info.param.Name; });

TEST_F(UICanvasRaycastTest, AClippingParentCutsItsChildren) {
    // Middle shrinks to x 340..380, so the second probe at x 410 is outside it though still inside
    // Front's 260..460.
    m_middle.GetComponent<UIRect>()->SizeDelta = {40, 40};
    m_middle.GetComponent<UIRect>()->ClipChildren = true;
    EXPECT_EQ(HitsAt({360, 640}), (Names{"Front", "Middle", "Back"}));
    // Front still spans 200 x 200, but only its middle 40 x 40 shows.
    EXPECT_EQ(HitsAt({360 + 50, 640}), Names{"Back"});
}

// At 5 Back rises above the outer canvas's images although it comes first in the tree; at -5 it
// sinks beneath them, which here equals the plain tree order.
TEST_F(UICanvasRaycastTest, ACanvasWithItsOwnSortingOrderIsALayerOfItsOwn) {
    auto* layer = m_back.AddComponent<UICanvas>();
    layer->OverrideSorting = true;
    layer->SortingOrder = 5;
    EXPECT_EQ(HitsAt({360, 640}), (Names{"Back", "Front", "Middle"}));
    layer->SortingOrder = -5;
    EXPECT_EQ(HitsAt({360, 640}), (Names{"Front", "Middle", "Back"}));
}

TEST_F(UICanvasRaycastTest, GroupAlphasMultiplyDownTheTree) {
    m_middle.AddComponent<OpacityGroup>()->Alpha = 0.5f;
    m_front.AddComponent<OpacityGroup>()->Alpha = 0.5f;
    m_canvas.Rebuild({720, 1280});
    for (const UICanvas::Element& element : m_canvas.Elements()) {
        // Front gets its own 0.5 times Middle's 0.5; an object with no group on it or above it
        // stays at 1.
        float expected = element.Object == &m_front    ? 0.25f
                         : element.Object == &m_middle ? 0.5f
                                                       : 1;
        EXPECT_FLOAT_EQ(element.Alpha, expected) << element.Object->Name();
    }
}

// The factor is worked out once for the screen, reference and blend it was asked with; each
// of the three changed alone gives a new one.
TEST(UICanvasScaleTest, TheScaleFollowsTheScreenTheReferenceAndTheBlend) {
    Engine engine;
    UICanvas& canvas = TestSupport::MakeCanvas(engine);
    canvas.MatchWidthOrHeight = 0;
    canvas.Rebuild({1440, 1280});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2) << "by the width";
    canvas.MatchWidthOrHeight = 1;
    // No rebuild comes between, so the factor must notice the changed blend by itself: 1280 / 1280
    // = 1, where the width gave 1440 / 720 = 2.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1) << "by the height";
    canvas.ReferenceResolution = {720, 640};
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2) << "a shorter reference";
    canvas.Rebuild({720, 320});
    // Still by the height: 320 / 640.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f) << "a smaller screen";
}

}  // namespace
}  // namespace Zandrel
