/*
 * Checks where rectangles land on the screen against boxes worked out from anchors, pivot, size,
 * position, rotation and scale. Canvas units have y running up and screen pixels y running down,
 * so a move up lowers the screen y. The placement table puts an element into a centred panel, asks
 * the UIRect itself and then the canvas's rebuilt element list, and expects the same place from
 * both. The other tests cover turning about the pivot, the way back from a screen point to a local
 * one, and filling the parent.
 */
#include "platform/ui/UIRect.h"

#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UICanvas.h"

namespace Zandrel {
namespace {

// Each case can be solved in the same steps: the anchors pick a region of the panel, SizeDelta is
// added to that region's size, Position moves the pivot away from the anchors, and the canvas
// scale turns units into pixels.
struct PlacementCase {
    std::string Name;
    Vector2 Screen;
    // 0 scales by the width, 1 by the height. On 1440 x 1280 the panel is thus 800 pixels wide at
    // scale 2 or 400 at scale 1; on 720 x 1280 both agree, so 0.5 changes nothing.
    float Match;
    // Fractions of the parent, (0, 0) at its lower left and (1, 1) at its upper right. Equal
    // minimum and maximum make a point; {0, 1} to {1, 1} makes the whole upper edge.
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    // The point of the element's own rectangle that Position places, in fractions from its lower
    // left: with {0.5, 1} the bar 30 high hangs down from y 540 to 570.
    Vector2 Pivot;
    // Added to the span between the anchors: over the full panel, {-20, -40} gives 380 x 160,
    // hence x 170..550 and y 560..720. With point anchors the span is 0 and this is the size
    // itself.
    Vector2 SizeDelta;
    // In canvas units with y up: {20, 100} shifts the centre from (360, 640) to (380, 540).
    Vector2 Position;
    // Where the element's rectangle lands, in screen pixels (y down).
    Rect2D ExpectedOnScreen;
};

// A panel of 400 x 200 canvas units at the canvas centre holds the element under test.
class UIRectPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(UIRectPlacementTest, LandsWhereItsAnchorsPivotSizeAndPositionSay) {
    const PlacementCase& c = GetParam();
    Engine engine;
    UICanvas& canvas = TestSupport::MakeCanvas(engine);
    canvas.MatchWidthOrHeight = c.Match;
    // The scale depends on the screen size, so the screen is given before anything is measured.
    canvas.Rebuild(c.Screen);
    GameObject& panel = TestSupport::AddElement(engine, *canvas.gameObject(), "Panel", {400, 200});
    GameObject& element =
        TestSupport::AddElement(engine, panel, "Element", c.SizeDelta, c.Position);
    UIRect* rect = element.GetComponent<UIRect>();
    // Set after AddElement has taken size and position, with no rebuild before the measurement, so
    // the result must come from the values as they stand when it is asked for.
    rect->AnchorMin = c.AnchorMin;
    rect->AnchorMax = c.AnchorMax;
    rect->Pivot = c.Pivot;

    Rect2D onScreen = rect->LocalToScreen().MapBounds(rect->LocalRect());
    EXPECT_NEAR(onScreen.Min.x, c.ExpectedOnScreen.Min.x, 1e-3f);
    EXPECT_NEAR(onScreen.Min.y, c.ExpectedOnScreen.Min.y, 1e-3f);
    EXPECT_NEAR(onScreen.Max.x, c.ExpectedOnScreen.Max.x, 1e-3f);
    EXPECT_NEAR(onScreen.Max.y, c.ExpectedOnScreen.Max.y, 1e-3f);

    // The canvas's own pass places it the same way.
    canvas.Rebuild(c.Screen);
    // Without the flag the loop would also pass when the element is missing from the list
    // altogether.
    bool found = false;
    for (const UICanvas::Element& laid : canvas.Elements()) {
        if (laid.Object == &element) {
            found = true;
            Rect2D box = laid.ToScreen.MapBounds(laid.Local);
            EXPECT_NEAR(box.Min.x, c.ExpectedOnScreen.Min.x, 1e-3f);
            EXPECT_NEAR(box.Max.y, c.ExpectedOnScreen.Max.y, 1e-3f);
        }
    }
    EXPECT_TRUE(found);
}

// The panel spans x 160..560 and y 540..740 on a 720 x 1280 screen.
INSTANTIATE_TEST_SUITE_P(AnchorsAndScaling, UIRectPlacementTest,
                         ::testing::Values(PlacementCase{"CentredPoint",
                                                         {720, 1280},
                                                         0.5f,
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {100, 50},
                                                         {0, 0},
                                                         {{310, 615}, {410, 665}}},
                                           PlacementCase{"MovedUpAndRight",
                                                         {720, 1280},
                                                         0.5f,
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {100, 50},
                                                         {20, 100},
                                                         {{330, 515}, {430, 565}}},
                                           PlacementCase{"StretchedOverParent",
                                                         {720, 1280},
                                                         0.5f,
                                                         {0, 0},
                                                         {1, 1},
                                                         {0.5f, 0.5f},
                                                         {0, 0},
                                                         {0, 0},
                                                         {{160, 540}, {560, 740}}},
                                           PlacementCase{"StretchedWithMargins",
                                                         {720, 1280},
                                                         0.5f,
                                                         {0, 0},
                                                         {1, 1},
                                                         {0.5f, 0.5f},
                                                         {-20, -40},
                                                         {0, 0},
                                                         {{170, 560}, {550, 720}}},
                                           PlacementCase{"TopEdgeBar",
                                                         {720, 1280},
                                                         0.5f,
                                                         {0, 1},
                                                         {1, 1},
                                                         {0.5f, 1},
                                                         {0, 30},
                                                         {0, 0},
                                                         {{160, 540}, {560, 570}}},
                                           PlacementCase{"LowerLeftCornerPivot",
                                                         {720, 1280},
                                                         0.5f,
                                                         {0, 0},
                                                         {0, 0},
                                                         {0, 0},
                                                         {50, 50},
                                                         {10, 10},
                                                         {{170, 680}, {220, 730}}},
                                           PlacementCase{"HalfSizeScreenByWidth",
                                                         {360, 640},
                                                         0,
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {100, 50},
                                                         {0, 0},
                                                         {{155, 307.5f}, {205, 332.5f}}},
                                           PlacementCase{"WiderScreenByHeight",
                                                         {1440, 1280},
                                                         1,
                                                         {0, 0},
                                                         {1, 1},
                                                         {0.5f, 0.5f},
                                                         {0, 0},
                                                         {0, 0},
                                                         {{520, 540}, {920, 740}}},
                                           PlacementCase{"WiderScreenByWidth",
                                                         {1440, 1280},
                                                         0,
                                                         {0, 0},
                                                         {1, 1},
                                                         {0.5f, 0.5f},
                                                         {0, 0},
                                                         {0, 0},
                                                         {{320, 440}, {1120, 840}}}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return info.param.Name;
                         });

TEST(UIRectTest, RotationAndScaleTurnAboutThePivot) {
    Engine engine;
    UICanvas& canvas = TestSupport::MakeCanvas(engine);
    GameObject& element = TestSupport::AddElement(engine, *canvas.gameObject(), "Hand", {100, 20});
    element.transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // The scale acts along the element's own axes, before the turn. Applied after it, the box
    // would be 40 wide and 100 tall instead of 20 by 200.
    element.transform()->SetLocalScale({2, 1, 1});
    Rect2D box = element.GetComponent<UIRect>()->LocalToScreen().MapBounds(
        element.GetComponent<UIRect>()->LocalRect());
    // 200 x 20 turned a quarter: 20 wide, 200 tall, round the screen centre.
    EXPECT_NEAR(box.Size().x, 20, 1e-3f);
    EXPECT_NEAR(box.Size().y, 200, 1e-3f);
    // The pivot is the middle of the element and sits at the canvas centre, so turning and scaling
    // leave the middle of the box in place; about another pivot it would move.
    EXPECT_NEAR((box.Min.x + box.Max.x) / 2, 360, 1e-3f);
    EXPECT_NEAR((box.Min.y + box.Max.y) / 2, 640, 1e-3f);
}

TEST(UIRectTest, AScreenPointInsideAnElementIsALocalPointFromItsPivot) {
    Engine engine;
    UICanvas& canvas = TestSupport::MakeCanvas(engine);
    GameObject& element =
        TestSupport::AddElement(engine, *canvas.gameObject(), "Root", {200, 200}, {100, 0});
    Vector2 local;
    // ASSERT ends the test on failure, because the checks on local mean something only once the
    // call has filled it.
    ASSERT_TRUE(element.GetComponent<UIRect>()->ScreenPointToLocalPoint({470, 630}, local));
    // The pivot is at screen (460, 640); screen y runs down, local y up.
    EXPECT_NEAR(local.x, 10, 1e-3f);
    // 640 - 630 = 10: a point higher on the screen has a larger local y.
    EXPECT_NEAR(local.y, 10, 1e-3f);
}

TEST(UIRectTest, StretchFillsTheParent) {
    Engine engine;
    UICanvas& canvas = TestSupport::MakeCanvas(engine);
    GameObject& element =
        TestSupport::AddElement(engine, *canvas.gameObject(), "Form", {10, 10}, {5, 5});
    // The starting size of 10 x 10 and offset of (5, 5) are there to be wiped out; starting from
    // zeros, the test could not tell whether Stretch resets them.
    element.GetComponent<UIRect>()->Stretch();
    Rect2D rect = element.GetComponent<UIRect>()->LocalRect();
    // No margins are left, so the rectangle has the full size of the 720 x 1280 canvas.
    EXPECT_FLOAT_EQ(rect.Size().x, 720);
    EXPECT_FLOAT_EQ(rect.Size().y, 1280);
    EXPECT_FLOAT_EQ(element.transform()->LocalPosition().x, 0);
}

}  // namespace
}  // namespace Zandrel
