/*
 * Checks in which frame and phase a waiting routine resumes, and what ends it and frees its
 * memory. FrameProbe and the routines write to one shared log, so the line before a routine's own
 * shows when it resumed: after Update for waits on time and frames, after LateUpdate for the end
 * of the frame. The fixture starts the probe and clears the log before each test, so that the
 * frame numbers in the log match the test's own ticks. Routines belong to an object or a behaviour
 * and end with it. Logs are passed by reference and must outlive the routines that write to them.
 */
#include "platform/engine/Routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

using TestSupport::MomentRecorder;

using Moments = std::vector<std::string>;

// Logs "U<n>" and "L<n>" in Update and LateUpdate, n being the frame's FrameCount.
class FrameProbe : public Behaviour {
public:
    explicit FrameProbe(Moments& log) : m_log(log) {}
    void Update() override { m_log.push_back("U" + Frame()); }
    void LateUpdate() override { m_log.push_back("L" + Frame()); }

private:
    std::string Frame() const {
        // Read at the moment of the call, so both lines of one frame carry the same number.
        return std::to_string(gameObject()->GetEngine().GetTime().FrameCount);
    }
    Moments& m_log;
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        m_owner->AddComponent<FrameProbe>(m_log);
        // A delta of 0 starts the probe without moving the game time on.
        m_engine.Tick(0);  // the probe starts; from here on frame n is the n-th Tick below
        m_log.clear();
    }

    Moments m_log;  // outlives the engine, whose teardown still logs
    Engine m_engine;
    GameObject* m_owner = m_engine.CreateGameObject("owner");
};

// Each case awaits one wait, started between frames, and says what comes just before the
// resumption in the log.
struct WaitCase {
    const char* name;
    float timeScale;
    float delta;
    // A function and not a ready routine, because the cases are listed before the fixture and its
    // log exist.
    std::function<Routine(Moments&)> routine;
    // The last log line before the resumption: "U5" stands for after Update in frame 5, "L1" for
    // after LateUpdate in frame 1.
    std::string justBefore;
};

// The coroutine frame keeps its own copy of the seconds but just a reference to the log.
Routine SecondsWait(Moments& log, float seconds) {
    co_await WaitForSeconds(seconds);
    log.push_back("resumed");
}

Routine FramesWait(Moments& log, int frames) {
    co_await WaitForFrames(frames);
    log.push_back("resumed");
}

Routine EndOfFrameWait(Moments& log) {
    co_await WaitForEndOfFrame();
    log.push_back("resumed");
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheRightFrameAndPhase) {
    const WaitCase& c = GetParam();
    m_engine.SetTimeScale(c.timeScale);
    // Runs the routine up to its wait before the first frame below, so the wait counts from
    // between two frames.
    m_engine.StartRoutine(m_owner, c.routine(m_log));
    // More than the 25 frames of the longest case, which also leaves room to see a second
    // resumption.
    m_engine.RunFrames(30, c.delta);
    auto resumed = std::find(m_log.begin(), m_log.end(), "resumed");
    ASSERT_NE(resumed, m_log.end());
    // Guards the step back to the previous line just below.
    ASSERT_NE(resumed, m_log.begin());
    EXPECT_EQ(*(resumed - 1), c.justBefore);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "resumed"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"HalfSecondAtTenthFrames", 1, 0.1f,
                 [](Moments& log) { return SecondsWait(log, 0.5f); }, "U5"},
        // 25 x 0.02f falls a hair short of 0.5 in floats.
        WaitCase{"HalfSecondAtFiftiethFrames", 1, 0.02f,
                 [](Moments& log) { return SecondsWait(log, 0.5f); }, "U25"},
        WaitCase{"HalfSecondAtHalfSpeed", 0.5f, 0.1f,
                 [](Moments& log) { return SecondsWait(log, 0.5f); }, "U10"},
        WaitCase{"SecondsRoundUpToAFrame", 1, 0.25f,
                 [](Moments& log) { return SecondsWait(log, 0.6f); }, "U3"},
        WaitCase{"ZeroSeconds", 1, 0.1f, [](Moments& log) { return SecondsWait(log, 0); }, "U1"},
        WaitCase{"ThreeFrames", 1, 0.1f, [](Moments& log) { return FramesWait(log, 3); }, "U3"},
        WaitCase{"NextFrame", 0, 0.1f, [](Moments& log) { return FramesWait(log, 1); }, "U1"},
        WaitCase{"EndOfFrame", 1, 0.1f, [](Moments& log) { return EndOfFrameWait(log); }, "L1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWait) {
    // The log is a parameter and not a capture, because a coroutine frame stores parameters, while
    // captures stay in the lambda object.
    auto routine = [](Moments& log) -> Routine {
        log.push_back("before");
        co_await WaitForNextFrame();
        log.push_back("after");
    };
    m_engine.StartRoutine(m_owner, routine(m_log));
    // No frame has run since the start, so "before" was written inside StartRoutine itself.
    EXPECT_EQ(m_log, (Moments{"before"}));
}

TEST_F(RoutineTest, WaitsStartedInsideAFrameCountFromThatFrame) {
    // Started from an Update in frame 1: its end of frame is frame 1's; awaited again at that
    // end of frame, frame 2's; the next frame after frame 2's end is frame 3.
    auto routine = [](Moments& log) -> Routine {
        co_await WaitForEndOfFrame();
        log.push_back("eof");
        co_await WaitForEndOfFrame();
        log.push_back("eof");
        co_await WaitForNextFrame();
        log.push_back("next");
    };
    auto* starter = m_owner->AddComponent<MomentRecorder>(m_log, "s");
    bool started = false;
    // The hook is called in every frame, and the flag lets it start the routine just once.
    starter->Hook = [&](const std::string& moment) {
        if (moment == "Update" && !started) {
            started = true;
            starter->StartCoroutine(routine(m_log));
        }
    };
    m_engine.RunFrames(4, 0.1f);
    Moments interesting;
    // Drops the recorder's own lines, which begin with "s.", and leaves those of the probe and the
    // routine.
    std::copy_if(m_log.begin(), m_log.end(), std::back_inserter(interesting),
                 [](const std::string& line) { return line.substr(0, 2) != "s."; });
    EXPECT_EQ(interesting,
              (Moments{"U1", "L1", "eof", "U2", "L2", "eof", "U3", "next", "L3", "U4", "L4"}));
}

// Reports a value at once when started and then one at the end of each frame. Since the elapsed
// time is tested only after the wait, the target value is reported a second time, one frame after
// it was first reached, just before done is called.
Routine ValueFade(float from, float to, float time, std::function<void(float)> callback,
                  std::function<void()> done) {
    float elapsed = 0;
    for (;;) {
        elapsed += Engine::Current()->GetTime().DeltaTime;
        // The clamp stops the value at the target when a frame overshoots the fade time.
        callback(std::lerp(from, to, std::clamp(elapsed / time, 0.0f, 1.0f)));
        co_await WaitForEndOfFrame();
        if (elapsed >= time) {
            callback(to);
            done();
            co_return;
        }
    }
}

TEST_F(RoutineTest, ValueFadeReportsOneValuePerFrame) {
    // The fade reads the last frame's DeltaTime as soon as it starts. Without this frame it would
    // read the 0 of the fixture's tick and lag one value behind.
    m_engine.RunFrames(1, 0.25f);
    // The first list takes the value reported at the start, before any tick; the loop adds one
    // list for each frame.
    std::vector<std::vector<float>> perFrame(1);
    bool done = false;
    RoutineHandle fade = m_engine.StartRoutine(
        m_owner,
        ValueFade(
            0, 1, 1, [&](float v) { perFrame.back().push_back(v); }, [&] { done = true; }));
    for (int frame = 0; frame < 6; ++frame) {
        perFrame.emplace_back();
        m_engine.Tick(0.25f);
    }
    const std::vector<std::vector<float>> expected = {{0.25f}, {0.5f}, {0.75f}, {1.0f},
                                                      {1.0f},  {},     {}};
    // Exact comparison of floats works here because multiples of 0.25 have no rounding error.
    EXPECT_EQ(perFrame, expected);
    EXPECT_TRUE(done);
    EXPECT_FALSE(m_engine.IsRoutineRunning(fade));
}

// Each wait begins when the last one ends, so the callbacks are spaced by the wait and not by a
// fixed clock.
Routine Delay(int count, std::function<void()> callback) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds(0.5f);
        callback();
    }
}

TEST_F(RoutineTest, DelayFiresEveryHalfSecond) {
    std::vector<double> fired;
    m_engine.StartRoutine(m_owner,
                          Delay(3, [&] { fired.push_back(m_engine.GetTime().TotalTime); }));
    std::vector<int> firedFrames;
    // Runs five frames beyond the third call, to show that a fourth doesn't come.
    for (int frame = 1; frame <= 20; ++frame) {
        const size_t before = fired.size();
        m_engine.Tick(0.1f);
        if (fired.size() != before) {
            firedFrames.push_back(frame);
        }
    }
    EXPECT_EQ(firedFrames, (std::vector<int>{5, 10, 15}));
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0], 0.5, 1e-5);
    EXPECT_NEAR(fired[1], 1.0, 1e-5);
    EXPECT_NEAR(fired[2], 1.5, 1e-5);
}

// Never ends by itself. It takes the name by value so that the coroutine frame owns the text after
// the caller's temporary is gone. The "went on" line shows whether a routine stopped from inside
// its own callback still runs up to its next wait.
Routine Ticker(Moments& log, std::string name, std::function<void()> onSecondFrame = nullptr) {
    for (int i = 1;; ++i) {
        log.push_back(name + std::to_string(i));
        if (i == 2 && onSecondFrame) {
            onSecondFrame();
            log.push_back(name + " went on");
        }
        co_await WaitForNextFrame();
    }
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideOneOfThem) {
    GameObject* other = m_engine.CreateGameObject("other");
    Moments log;
    m_engine.StartRoutine(m_owner, Ticker(log, "a"));
    m_engine.StartRoutine(m_owner, Ticker(log, "b", [&] { m_engine.StopAllRoutines(m_owner); }));
    m_engine.StartRoutine(m_owner, Ticker(log, "c"));
    m_engine.StartRoutine(other, Ticker(log, "x"));
    m_engine.RunFrames(3, 0.1f);
    // In the first frame "a" resumes before the stop and writes a2. "b" stops all three but
    // finishes its pass, "c" never writes c2, and "x", on another owner, goes on.
    EXPECT_EQ(log, (Moments{"a1", "b1", "c1", "x1", "a2", "b2", "b went on", "x2", "x3", "x4"}));
}

TEST_F(RoutineTest, StoppingIsSafeForEveryKindOfHandle) {
    Moments log;
    RoutineHandle self;
    // The callback holds self by reference and runs on the second pass, when the assignment is
    // done.
    self = m_engine.StartRoutine(m_owner, Ticker(log, "s", [&] { m_engine.StopRoutine(self); }));
    // Ends during StartRoutine without ever waiting, so its handle is already out of date when it
    // is returned.
    RoutineHandle finished = m_engine.StartRoutine(m_owner, [](Moments& out) -> Routine {
        out.push_back("quick");
        co_return;
    }(log));
    RoutineHandle waiting = m_engine.StartRoutine(m_owner, Ticker(log, "w"));
    EXPECT_TRUE(m_engine.IsRoutineRunning(self));
    EXPECT_FALSE(m_engine.IsRoutineRunning(finished));

    m_engine.StopRoutine(waiting);
    m_engine.StopRoutine(finished);
    // An empty handle, which belongs to no routine, is accepted too.
    m_engine.StopRoutine(RoutineHandle{});
    m_engine.RunFrames(3, 0.1f);
    // Both routines have already ended by now, and stopping them again changes nothing.
    m_engine.StopRoutine(self);
    m_engine.StopRoutine(finished);
    EXPECT_EQ(log, (Moments{"s1", "quick", "w1", "s2", "s went on"}));
    EXPECT_FALSE(m_engine.IsRoutineRunning(self));
}

TEST_F(RoutineTest, EndsWithItsOwnerAndFreesItsFrame) {
    auto token = std::make_shared<int>(0);
    // The pointer is passed by value, so each coroutine frame holds one reference and the use
    // count tells how many frames are alive.
    auto holder = [](std::shared_ptr<int> held, Moments& log) -> Routine {
        (void)held;  // kept alive by the frame
        for (;;) {
            log.push_back("alive");
            co_await WaitForNextFrame();
        }
    };
    GameObject* carrier = m_engine.CreateGameObject("carrier");
    auto* behaviour = m_owner->AddComponent<FrameProbe>(m_log);
    Moments log;
    m_engine.StartRoutine(carrier, holder(token, log));
    // Owned by the behaviour and not its object, so it ends with the behaviour while m_owner lives
    // on.
    RoutineHandle owned = behaviour->StartCoroutine(holder(token, log));
    // One reference here and one in each of the two coroutine frames.
    EXPECT_EQ(token.use_count(), 3);
    EXPECT_EQ(m_engine.RoutineCount(), 2u);
    const size_t objects = m_engine.ObjectCount();

    m_engine.Destroy(carrier);
    m_engine.Destroy(behaviour);
    EXPECT_FALSE(m_engine.IsRoutineRunning(owned));
    EXPECT_EQ(m_engine.RoutineCount(), 0u) << "ended at once";
    EXPECT_EQ(m_engine.ObjectCount(), objects) << "freed at the end of the frame";
    m_engine.Tick(0.1f);
    // Both lines were written when the routines started; the tick after the destruction adds none.
    EXPECT_EQ(log, (Moments{"alive", "alive"})) << "neither ran after its owner died";
    EXPECT_EQ(token.use_count(), 1) << "both frames are freed by the end of the frame";
    // Only the carrier is gone from the count: the destroyed behaviour was a component, which is
    // not counted as an object.
    EXPECT_EQ(m_engine.ObjectCount(), objects - 1);
    EXPECT_FALSE(m_owner->IsDestroyed());
}

Routine WaitsOnce() {
    co_await WaitForNextFrame();
}

TEST(RoutineFrameTest, AnEndedRoutinesFrameServesTheNextOneOfItsSize) {
    // Release hands the coroutine over to the test, which has to destroy it itself. No engine ever
    // resumes it.
    Routine::Handle first = WaitsOnce().Release();
    void* frame = first.address();
    first.destroy();
    // Blocks of every small size, so that the heap would have handed the freed memory on.
    std::vector<std::unique_ptr<char[]>> others;
    for (size_t size = 16; size <= 1024; size += 16) {
        // Kept in the vector until the test ends, so that these blocks stay in use.
        others.push_back(std::make_unique<char[]>(size));
    }
    Routine::Handle second = WaitsOnce().Release();
    // The same address means that the block was kept back for routines instead of going to the
    // heap.
    EXPECT_EQ(second.address(), frame);
    Routine::Handle third = WaitsOnce().Release();
    EXPECT_NE(third.address(), frame) << "a frame in use is not handed out twice";
    second.destroy();
    third.destroy();
}

}  // namespace
}  // namespace Zandrel
