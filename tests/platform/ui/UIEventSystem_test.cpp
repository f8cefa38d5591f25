/*
 * Feeds finger events into an engine, ticks it and compares the pointer calls that reach the GUI.
 * Touches are put in first and a frame is ticked after them, whereupon the event system finds the
 * element under the finger and the handlers are called. Recording handlers on the two buttons
 * append to one shared log, so it shows the order across both elements as well as within each.
 */
#include "platform/ui/UIEventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/UIButton.h"

namespace Zandrel {
namespace {

using Strings = std::vector<std::string>;

class RecordingHandler : public Behaviour, public IPointerHandler {
public:
    explicit RecordingHandler(Strings& log) : m_log(log) {}

    void OnPointerEnter(const PointerEventData&) override { Record("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Record("Exit"); }
    void OnPointerDown(const PointerEventData&) override { Record("Down"); }
    void OnPointerUp(const PointerEventData&) override { Record("Up"); }
    void OnPointerClick(const PointerEventData&) override { Record("Click"); }

private:
    void Record(const std::string& moment) { m_log.push_back(gameObject()->Name() + "." + moment); }

    Strings& m_log;
};

class Dragger : public Behaviour, public IDragHandler {
public:
    void OnDrag(const PointerEventData& data) override { Moved += data.Delta.x; }
    float Moved = 0;
};

// Two 100 x 100 buttons side by side at the screen centre: A on the left, B on the right.
class UIEventSystemTest : public ::testing::Test {
protected:
    UIEventSystemTest() : m_canvas(TestSupport::MakeCanvas(m_engine)) {
        m_canvas.gameObject()->AddComponent<UIEventSystem>()->AddCanvas(&m_canvas);
        // The buttons are made in the body because their handlers take m_log, which is declared
        // last and exists only by now.
        m_a = &Button("A", -60);
        m_b = &Button("B", 60);
    }

    GameObject& Button(const std::string& name, float x) {
        GameObject& element =
            TestSupport::AddElement(m_engine, *m_canvas.gameObject(), name, {100, 100}, {x, 0});
        TestSupport::AddImage(element);
        element.AddComponent<RecordingHandler>(m_log);
        return element;
    }

    void Frame() { m_engine.Tick(0.02f); }

    // A covers x 250..350 and B x 370..470, both y 590..690. The first two points are their
    // centres, and Nowhere misses both.
    static constexpr Vector2 OnA{300, 640};
    static constexpr Vector2 OnB{420, 640};
    static constexpr Vector2 Nowhere{50, 50};

    Engine m_engine;
    UICanvas& m_canvas;
    GameObject* m_a;
    GameObject* m_b;
    Strings m_log;
};

TEST_F(UIEventSystemTest, ATapIsEnterDownUpClickExit) {
    m_engine.Touch().FingerDown(0, OnA);
    Frame();
    m_engine.Touch().FingerUp(0, OnA);
    Frame();
    EXPECT_EQ(m_log, (Strings{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(UIEventSystemTest, UpOverAnotherElementIsNoClick) {
    m_engine.Touch().FingerDown(0, OnA);
    Frame();
    m_engine.Touch().FingerMove(0, OnB);
    Frame();
    m_engine.Touch().FingerUp(0, OnB);
    Frame();
    // The release goes to A, where the press began, not to B under the finger; B only sees the
    // finger arrive and leave.
    EXPECT_EQ(m_log, (Strings{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up", "B.Exit"}));
}

TEST_F(UIEventSystemTest, LeavingAndComingBackStillClicks) {
    m_engine.Touch().FingerDown(0, OnA);
    Frame();
    m_engine.Touch().FingerMove(0, Nowhere);
    Frame();
    // The press still belongs to A after a frame over nothing, so a release back on A counts as a
    // click.
    m_engine.Touch().FingerMove(0, OnA);
    Frame();
    m_engine.Touch().FingerUp(0, OnA);
    Frame();
    EXPECT_EQ(m_log,
              (Strings{"A.Enter", "A.Down", "A.Exit", "A.Enter", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(UIEventSystemTest, APressOnAChildGoesToTheFirstHandlerAbove) {
    GameObject& icon = TestSupport::AddElement(m_engine, *m_a, "Icon", {20, 20});
    TestSupport::AddImage(icon);
    // Down and up fall within one frame, yet both are delivered, in order. The finger is on Icon,
    // which has no handler, so its parent A is told.
    m_engine.Touch().FingerDown(0, {300, 640});
    m_engine.Touch().FingerUp(0, {300, 640});
    Frame();
    EXPECT_EQ(m_log, (Strings{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(UIEventSystemTest, APressOnNothingTellsNoOne) {
    m_engine.Touch().FingerDown(0, Nowhere);
    m_engine.Touch().FingerUp(0, Nowhere);
    Frame();
    EXPECT_EQ(m_log, Strings{});
}

TEST_F(UIEventSystemTest, FingersOverAnElementAreOverTheGui) {
    std::vector<bool> overGui;
    m_engine.Touch().OnFingerDown(
        [&](const Finger& finger) { overGui.push_back(finger.IsOverGui); });
    // The flag must be set by the time the callback runs, and for each finger by itself: 0 is on
    // A, 1 is on nothing.
    m_engine.Touch().FingerDown(0, OnA);
    m_engine.Touch().FingerDown(1, Nowhere);
    Frame();
    EXPECT_EQ(overGui, (std::vector<bool>{true, false}));
}

TEST_F(UIEventSystemTest, ADragHandlerAboveTakesTheMoveAndTheClick) {
    auto* dragger = m_canvas.gameObject()->AddComponent<Dragger>();
    m_engine.Touch().FingerDown(0, OnA);
    Frame();
    m_engine.Touch().FingerMove(0, {OnA.x - 5, OnA.y});
    Frame();
    EXPECT_FLOAT_EQ(dragger->Moved, 0) << "still within the drag threshold";
    m_engine.Touch().FingerMove(0, {OnA.x - 30, OnA.y});
    Frame();
    // From x 295 to 270 makes -25: the 5 pixels moved within the threshold are not added
    // afterwards.
    EXPECT_FLOAT_EQ(dragger->Moved, -25);
    m_engine.Touch().FingerUp(0, {OnA.x - 30, OnA.y});
    Frame();
    // At x 270 the finger is still within A, so a plain press would have clicked. The drag takes
    // the click away, but A still gets its release.
    EXPECT_EQ(m_log, (Strings{"A.Enter", "A.Down", "A.Up", "A.Exit"}));
}

TEST_F(UIEventSystemTest, AButtonCallsItsListenersUnlessNotInteractable) {
    GameObject& element =
        TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "Ok", {100, 100}, {0, 300});
    TestSupport::AddImage(element);
    auto* button = element.AddComponent<UIButton>();
    Strings calls;
    button->OnDown.push_back([&] { calls.push_back("down"); });
    button->OnUp.push_back([&] { calls.push_back("up"); });
    button->OnClick.push_back([&] { calls.push_back("click"); });
    for (bool interactable : {true, false}) {
        button->Interactable = interactable;
        // The button sits 300 units above the centre, and as screen y runs down that is 640 - 300
        // = 340.
        m_engine.Touch().FingerDown(0, {360, 340});
        m_engine.Touch().FingerUp(0, {360, 340});
        Frame();
    }
    // One set of calls for two taps: the second, with Interactable false, reaches no listener.
    EXPECT_EQ(calls, (Strings{"down", "up", "click"}));
}

}  // namespace
}  // namespace Zandrel
