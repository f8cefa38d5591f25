/*
 * Checks a scrolling list that makes cells only for the part in view, and its page mode, where a
 * swipe turns one page at a time. A Cells object supplies the number, size and content of the
 * cells; Show() hands it to the view and reloads. Plain scrolling tests set the scroll position
 * directly, while page tests send finger input through the engine and let frames pass until the
 * slide has ended. Which cells exist is read back from the view's active children and their names.
 */
#include "platform/ui/ScrollListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/UIEventSystem.h"

namespace Zandrel {
namespace {

// Cells of one size made from one template, each named after its data index when filled.
class Cells : public IScrollListDataSource {
public:
    Cells(GameObject& cellTemplate, int count, float size)
        : Template(cellTemplate), Count(count), Size(size) {}

    int GetNumberOfCells(ScrollListView&) override { return Count; }
    float GetCellViewSize(ScrollListView&, int) override { return Size; }
    GameObject* GetCellView(ScrollListView& view, int dataIndex, int) override {
        // The view decides whether this is a new copy or a cell that scrolled out. The name is set
        // in either case, since a reused cell still carries its old index.
        GameObject* cell = view.GetCellView(Template);
        cell->SetName("Cell " + std::to_string(dataIndex));
        Filled.push_back(dataIndex);
        return cell;
    }

    GameObject& Template;
    int Count;
    float Size;
    // One entry for each time the view asked for a cell, in that order, so a needless refill would
    // show up as a repeated index.
    std::vector<int> Filled;
};

// A 600 x 300 view at the screen centre (x 60..660, y 490..790 on screen) over a hidden cell
// template.
class ScrollListViewTest : public ::testing::Test {
protected:
    static constexpr float Frame = 0.05f;

    // Members are built in the order they are declared, and each needs the ones before it: the
    // canvas needs the engine, the elements need the canvas, and the view needs its object.
    ScrollListViewTest()
        : m_canvas(TestSupport::MakeCanvas(m_engine)),
          m_template(
              TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "Template", {10, 10})),
          m_viewObject(
              TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "View", {600, 300})),
          m_view(*m_viewObject.AddComponent<ScrollListView>()) {
        // Only its copies are shown. As a child of the canvas and not of the view, the template is
        // not counted among the view's children either.
        m_template.SetActive(false);
        m_viewObject.GetComponent<UIRect>()->ClipChildren = true;
    }

    // The view goes on asking the source for cells when it scrolls later, so the source must still
    // exist then.
    void Show(Cells& cells) {
        m_view.SetDataSource(&cells);
        m_view.ReloadData();
    }

    // The data indices of the active cells, in child order.
    std::vector<std::string> ActiveCells() const {
        std::vector<std::string> names;
        Transform* view = m_viewObject.transform();
        for (size_t i = 0; i < view->ChildCount(); ++i) {
            GameObject* cell = view->GetChild(i)->gameObject();
            // A cell that scrolled out stays a child but is inactive until it is filled again.
            if (cell->ActiveSelf()) {
                names.push_back(cell->Name());
            }
        }
        return names;
    }

    void Frames(int count) { m_engine.RunFrames(count, Frame); }

    Engine m_engine;
    UICanvas& m_canvas;
    GameObject& m_template;
    GameObject& m_viewObject;
    ScrollListView& m_view;
};

TEST_F(ScrollListViewTest, OnlyTheCellsInViewExistAndLeaversAreReused) {
    Cells cells(m_template, 10, 200);
    Show(cells);
    EXPECT_EQ(ActiveCells(), (std::vector<std::string>{"Cell 0", "Cell 1", "Cell 2"}));
    // Ten cells of 200 make 2000, less the 600 in view.
    EXPECT_FLOAT_EQ(m_view.ScrollSize(), 1400);

    m_view.SetScrollPosition(100);
    // The view now spans 100..700, which touches cells 0 to 3, two of them only in part.
    EXPECT_EQ(ActiveCells().size(), 4u);
    m_view.SetScrollPosition(700);
    // The view spans 700..1300. Cell 3 (600..800) is still in view and keeps its place as the
    // fourth child, while the first three children are filled again as 4, 5 and 6. Child order is
    // therefore not data order.
    EXPECT_EQ(ActiveCells(), (std::vector<std::string>{"Cell 4", "Cell 5", "Cell 6", "Cell 3"}));
    // Four copies of the template in all: the three that scrolled out were filled again.
    EXPECT_EQ(m_viewObject.transform()->ChildCount(), 4u);
    EXPECT_EQ(cells.Filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // Each cell is placed at its offset less the scroll position.
    GameObject* cell = m_view.GetCellViewAtDataIndex(4);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->transform()->LocalPosition().x, 800 - 700);
    EXPECT_EQ(m_view.GetCellViewAtDataIndex(0), nullptr);
}

TEST_F(ScrollListViewTest, ScrollingStopsAtBothEnds) {
    Cells cells(m_template, 4, 200);
    Show(cells);
    m_view.SetScrollPosition(-50);
    EXPECT_FLOAT_EQ(m_view.ScrollPosition(), 0);
    m_view.SetScrollPosition(5000);
    // The furthest position is 4 * 200 - 600 = 200.
    EXPECT_FLOAT_EQ(m_view.ScrollPosition(), 200);
}

TEST_F(ScrollListViewTest, AVerticalListRunsTopDown) {
    // Set before the reload that lays out the cells. The cell size now counts as height, so three
    // cells of 100 fill the 300.
    m_view.Direction = ScrollDirection::Vertical;
    Cells cells(m_template, 5, 100);
    Show(cells);
    EXPECT_EQ(ActiveCells(), (std::vector<std::string>{"Cell 0", "Cell 1", "Cell 2"}));
    GameObject* second = m_view.GetCellViewAtDataIndex(1);
    Rect2D box = second->GetComponent<UIRect>()->LocalToScreen().MapBounds(
        second->GetComponent<UIRect>()->LocalRect());
    // Screen y grows downwards from the view's top at 490, so the second cell begins 100 lower;
    // across, it takes the view's full width.
    EXPECT_FLOAT_EQ(box.Min.y, 490 + 100);
    EXPECT_FLOAT_EQ(box.Size().x, 600);
}

// Pages of the view's width, swiped with a real finger from the view's middle.
class ScrollListPageTest : public ScrollListViewTest {
protected:
    ScrollListPageTest() {
        // Swipes are given to the engine as raw touches, so an event system that knows this canvas
        // has to pass them on to the view.
        m_canvas.gameObject()->AddComponent<UIEventSystem>()->AddCanvas(&m_canvas);
        TestSupport::AddImage(m_viewObject, {1, 1, 1, 0.5f});
        m_view.PageMode = true;
        // The length a swipe needs to turn the page: the cases use 80 to pass it and 30 to fall
        // short.
        m_view.PageScrollDistance = 50;
    }

    // Half the distance comes as a move and the rest with the up event, so both must be counted: a
    // swipe of -80 is -40 twice. The ten frames at the end are 0.5 s, longer than the slide to a
    // page takes.
    void Swipe(float dx) {
        Vector2 start{360, 640};
        m_engine.Touch().FingerDown(0, start);
        m_engine.RunFrames(1, Frame);
        m_engine.Touch().FingerMove(0, {start.x + dx / 2, start.y});
        m_engine.RunFrames(1, Frame);
        m_engine.Touch().FingerUp(0, {start.x + dx, start.y});
        Frames(10);
    }
};

struct SwipeCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only.
    std::string Name;
    int StartPage;
    float Swipe;
    int ExpectedPage;
};

class ScrollListSwipeTest : public ScrollListPageTest,
                            public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ScrollListSwipeTest, TurnsOrSnapsBack) {
    const SwipeCase& c = GetParam();
    Cells pages(m_template, 3, 600);
    Show(pages);
    // Brings the view to rest on the start page, so that the swipe does not begin during a slide.
    m_view.CurrentPageIndex = c.StartPage;
    m_view.ResetPage();
    Frames(10);
    Swipe(c.Swipe);
    EXPECT_EQ(m_view.CurrentPageIndex, c.ExpectedPage);
    EXPECT_FLOAT_EQ(m_view.ScrollPosition(), 600.0f * c.ExpectedPage);
    // The swiped distance keeps its sign, negative to the left, and can still be read after the
    // finger is up.
    EXPECT_FLOAT_EQ(m_view.PageScrollDistanceAdd, c.Swipe);
}

// A swipe to the left leads to the higher page. At the first and last page even a swipe that is
// long enough changes nothing.
INSTANTIATE_TEST_SUITE_P(Swipes, ScrollListSwipeTest,
                         ::testing::Values(SwipeCase{"LeftTurnsToTheNext", 0, -80, 1},
                                           SwipeCase{"RightTurnsBack", 1, 80, 0},
                                           SwipeCase{"ShortSwipeSnapsBack", 1, 30, 1},
                                           SwipeCase{"ShortLeftSwipeSnapsBack", 1, -30, 1},
                                           SwipeCase{"LeftOnTheLastPageStays", 2, -80, 2},
                                           SwipeCase{"RightOnTheFirstPageStays", 0, 80, 0}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) {
                             return info.param.Name;
                         });

TEST_F(ScrollListPageTest, TheViewSlidesToThePageLinearly) {
    Cells pages(m_template, 3, 600);
    Show(pages);
    m_view.NextPage();
    // Three frames are 0.15 s and bring the view half a page on; the other half takes three more,
    // so a slide lasts 0.3 s.
    Frames(3);
    EXPECT_NEAR(m_view.ScrollPosition(), 300, 1e-3f);
    Frames(3);
    EXPECT_NEAR(m_view.ScrollPosition(), 600, 1e-3f);
}

TEST_F(ScrollListPageTest, FewerPagesMoveTheIndexToTheLastPageBeforeTheJump) {
    Cells three(m_template, 3, 600);
    Show(three);
    m_view.CurrentPageIndex = 2;
    m_view.ResetPage();
    Frames(10);
    ASSERT_FLOAT_EQ(m_view.ScrollPosition(), 1200);

    Cells two(m_template, 2, 600);
    Show(two);
    // Page 2 no longer exists, so the reload itself lowers the index to the last page; the scroll
    // position is checked once frames have passed.
    EXPECT_EQ(m_view.CurrentPageIndex, 1);
    Frames(10);
    EXPECT_FLOAT_EQ(m_view.ScrollPosition(), 600);
    EXPECT_NE(m_view.GetCellViewAtDataIndex(1), nullptr);

    Cells none(m_template, 0, 600);
    Show(none);
    // With no pages the index is 0 and not count - 1, which would be -1.
    EXPECT_EQ(m_view.CurrentPageIndex, 0);
}

TEST_F(ScrollListPageTest, DotsShowThePagesAndWhichIsOnScreen) {
    GameObject& dots = TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "Dots", {90, 10});
    GameObject& dot = TestSupport::AddElement(m_engine, dots, "Dot", {10, 10});
    TestSupport::AddElement(m_engine, dot, "On", {10, 10});
    TestSupport::AddElement(m_engine, dot, "Off", {10, 10});
    // Serves as the template for the dots. It stays the first child, which is why the marks below
    // are counted from child 1.
    dot.SetActive(false);
    m_view.DotParent = &dots;
    m_view.DotInstance = &dot;
    // Gives one mark per copied dot: '-' for a hidden one, 'o' when its "On" child is active and
    // '.' otherwise. "On" is child 0 because it was added before "Off".
    auto shown = [&] {
        std::string marks;
        for (size_t i = 1; i < dots.transform()->ChildCount(); ++i) {
            GameObject* copy = dots.transform()->GetChild(i)->gameObject();
            marks += !copy->ActiveSelf()                                          ? '-'
                     : copy->transform()->GetChild(0)->gameObject()->ActiveSelf() ? 'o'
                                                                                  : '.';
        }
        return marks;
    };
    Cells three(m_template, 3, 600);
    Show(three);
    EXPECT_EQ(shown(), "o..");
    m_view.NextPage();
    // The dots change with the call itself, before a frame has moved the view.
    EXPECT_EQ(shown(), ".o.");
    Cells two(m_template, 2, 600);
    Show(two);
    // The dot left over is hidden, not removed, and page 1 stays marked because it still exists.
    EXPECT_EQ(shown(), ".o-");
}

}  // namespace
}  // namespace Zandrel
