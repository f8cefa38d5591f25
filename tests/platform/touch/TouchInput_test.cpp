/*
 * Feeds raw finger calls to an engine's TouchInput and checks the events its handlers receive. A
 * test queues downs, moves and ups, and Frame() then ticks the engine, which hands the queued
 * input to the handlers that SetUp registered. Those handlers record a text line and a copy of the
 * finger, so a test can compare a whole frame as strings or look at single fields. Both records
 * are emptied at the start of Frame(), so they describe the latest frame only.
 */
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

// "down 0 (100,200) d(0,0)": what a handler saw, in order.
std::string Describe(const char* what, const Finger& f) {
    // The casts drop the fraction, so a delta of 0.5 would print as 0; tests that compare these
    // lines use whole numbers.
    const auto pair = [](Vector2 v) {
        return "(" + std::to_string(static_cast<int>(v.x)) + "," +
               std::to_string(static_cast<int>(v.y)) + ")";
    };
    return std::string(what) + " " + std::to_string(f.Index) + " " + pair(f.ScreenPosition) + " d" +
           pair(f.ScreenDelta);
}

class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_touch.OnFingerDown([this](const Finger& f) { Record("down", f); });
        m_touch.OnFingerUpdate([this](const Finger& f) { Record("update", f); });
        m_touch.OnFingerUp([this](const Finger& f) { Record("up", f); });
    }

    void Record(const char* what, const Finger& f) {
        m_seen.push_back(Describe(what, f));
        // The finger is copied so that its fields can still be checked after the handler has
        // returned.
        m_fingers.push_back(f);
    }

    // The events handed out by the next frame.
    std::vector<std::string> Frame() {
        m_seen.clear();
        m_fingers.clear();
        m_engine.Tick(0.02f);
        return m_seen;
    }

    // Has to stay above m_touch, which is bound to this engine's touch input while the fixture is
    // being built.
    Engine m_engine;
    TouchInput& m_touch = m_engine.Touch();
    std::vector<std::string> m_seen;
    std::vector<Finger> m_fingers;
};

using Lines = std::vector<std::string>;

// The rows share one engine, so each starts from the fingers the row before left behind. A row's
// queue runs before the tick, expected is what that tick hands out, and held is the number of
// fingers still listed afterwards.
TEST_F(TouchInputTest, DownUpdatesAndUpAcrossFrames) {
    const struct {
        std::function<void(TouchInput&)> queue;
        Lines expected;
        size_t held;
    } frames[] = {
        {[](TouchInput& t) {
             t.FingerDown(0, {100, 200});
         },
         {"down 0 (100,200) d(0,0)", "update 0 (100,200) d(0,0)"},
         1},
        {[](TouchInput& t) {
             // Two moves in one frame merge into a single update that carries the whole distance:
             // (100,200) to (130,190) is d(30,-10).
             t.FingerMove(0, {110, 200});
             t.FingerMove(0, {130, 190});
         },
         {"update 0 (130,190) d(30,-10)"},
         1},
        {[](TouchInput&) {}, {"update 0 (130,190) d(0,0)"}, 1},  // held still: still updated
        {[](TouchInput& t) {
             // The up event brings its own movement, 140 - 130 = 10, and replaces the update for
             // that frame.
             t.FingerUp(0, {140, 190});
         },
         {"up 0 (140,190) d(10,0)"},
         0},
        {[](TouchInput&) {}, {}, 0},
        {[](TouchInput& t) {
             t.FingerMove(3, {1, 1});  // never went down: ignored
             t.FingerUp(3, {1, 1});
         },
         {},
         0},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        frames[i].queue(m_touch);
        EXPECT_EQ(Frame(), frames[i].expected) << "frame " << i;
        EXPECT_EQ(m_touch.Fingers().size(), frames[i].held) << "frame " << i;
    }
}

TEST_F(TouchInputTest, QuickTapGoesDownAndUpInOneFrame) {
    m_touch.FingerDown(0, {50, 60});
    m_touch.FingerMove(0, {55, 60});
    m_touch.FingerUp(0, {58, 64});
    // No update is sent for a finger that comes and goes within one frame. The queued move leaves
    // no event of its own, and the up covers the distance from the down: 58 - 50 = 8 and 64 - 60 =
    // 4.
    EXPECT_EQ(Frame(), (Lines{"down 0 (50,60) d(0,0)", "up 0 (58,64) d(8,4)"}));
    EXPECT_TRUE(m_fingers[1].Up);
    EXPECT_FALSE(m_fingers[0].Up);
    EXPECT_EQ(m_fingers[1].StartScreenPosition.x, 50);
    // The last position is the one handed out with the down event, not the x of 55 from the queued
    // move.
    EXPECT_EQ(m_fingers[1].LastScreenPosition.x, 50);
    EXPECT_TRUE(m_touch.Fingers().empty());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchInputTest, TwoFingersAreHandedOutDownsThenUpdatesThenUps) {
    m_touch.FingerDown(0, {100, 100});
    Frame();
    // The move is queued before the down but handed out after it, because events are grouped by
    // kind and not by the order of the calls.
    m_touch.FingerMove(0, {120, 100});
    m_touch.FingerDown(1, {500, 900});
    EXPECT_EQ(Frame(), (Lines{"down 1 (500,900) d(0,0)", "update 0 (120,100) d(20,0)",
                              "update 1 (500,900) d(0,0)"}));
    ASSERT_EQ(m_touch.Fingers().size(), 2u);
    EXPECT_EQ(m_touch.Fingers()[0].Index, 0);
    EXPECT_EQ(m_touch.Fingers()[1].Index, 1);

    m_touch.FingerUp(0, {120, 100});
    m_touch.FingerMove(1, {480, 880});
    EXPECT_EQ(Frame(), (Lines{"update 1 (480,880) d(-20,-20)", "up 0 (120,100) d(0,0)"}));
    // With finger 0 gone, finger 1 moves to the front of the list, so a position in the list is
    // not a finger's Index.
    ASSERT_EQ(m_touch.Fingers().size(), 1u);
    EXPECT_EQ(m_touch.Fingers()[0].Index, 1);
    EXPECT_EQ(m_touch.Fingers()[0].StartScreenPosition.x, 500);
}

TEST_F(TouchInputTest, FingersRememberWhetherTheyStartedOverTheGui) {
    m_touch.FingerDown(0, {10, 10}, true);
    m_touch.FingerDown(1, {300, 600}, false);
    Frame();
    m_touch.FingerMove(0, {300, 600}, false);
    m_touch.FingerMove(1, {10, 10}, true);
    Frame();
    ASSERT_EQ(m_fingers.size(), 2u);
    // The two fingers swap places, so the flags differ in each pair: the start flag is fixed by
    // the down, the other follows the latest move.
    const struct { bool started, over; } expected[] = {{true, false}, {false, true}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m_fingers[i].StartedOverGui, expected[i].started) << i;
        EXPECT_EQ(m_fingers[i].IsOverGui, expected[i].over) << i;
    }
    m_touch.FingerUp(0, {300, 600});
    Frame();
    EXPECT_TRUE(m_fingers.back().StartedOverGui) << "kept to the up event";
}

TEST_F(TouchInputTest, AgeCountsRealTimeSinceTheDown) {
    m_touch.FingerDown(0, {0, 0});
    Frame();
    EXPECT_FLOAT_EQ(m_fingers[0].Age, 0);
    m_engine.SetTimeScale(0);  // paused game: touch still ages
    Frame();
    Frame();
    // The down frame counts as age 0, and the two ticks of 0.02 s after it make 0.04 s.
    EXPECT_NEAR(m_fingers[0].Age, 0.04f, 1e-5f);
}

TEST_F(TouchInputTest, HandlersCanUnsubscribeWhileBeingCalled) {
    std::vector<int> once;
    // The handler reads both ids by reference, because they are assigned only after it has been
    // created.
    int onceId = 0;
    int laterId = 0;
    int laterCalls = 0;
    onceId = m_touch.OnFingerDown([&](const Finger& f) {
        once.push_back(f.Index);
        m_touch.Unsubscribe(onceId);
        m_touch.Unsubscribe(laterId);
    });
    laterId = m_touch.OnFingerUpdate([&](const Finger&) { ++laterCalls; });
    m_touch.FingerDown(0, {0, 0});
    m_touch.FingerDown(1, {5, 5});
    EXPECT_EQ(Frame(), (Lines{"down 0 (0,0) d(0,0)", "down 1 (5,5) d(0,0)", "update 0 (0,0) d(0,0)",
                              "update 1 (5,5) d(0,0)"}))
        << "the other handlers still get every event";
    // Finger 1 goes down in the same tick, so a removal that waited for the end of the frame would
    // give {0, 1} here.
    EXPECT_EQ(once, std::vector<int>{0});
    EXPECT_EQ(laterCalls, 0) << "unsubscribed before its first event";
    m_touch.FingerUp(0, {0, 0});
    Frame();
    EXPECT_EQ(once, std::vector<int>{0});
}

}  // namespace
}  // namespace Zandrel
