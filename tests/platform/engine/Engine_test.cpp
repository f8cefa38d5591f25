/*
 * Drives an engine tick by tick and compares what its behaviours recorded with the expected frame.
 * Parameterised suites cover fixed steps per frame and destruction during Update; plain tests
 * cover time keeping, subtree destruction, freeing, events, routines, the current engine and
 * nested ticks. Several tests run a zero-length first tick and clear the log, which keeps start-up
 * moments out of the frame they check. Logs and flags that behaviours refer to are declared before
 * the engine, because teardown still writes to them.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/ObjectRef.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using TestSupport::LogCapture;

using TestSupport::MomentRecorder;
using Moments = std::vector<std::string>;

class FixedCounter : public Behaviour {
public:
    void FixedUpdate() override { ++Steps; }
    int Steps = 0;
};

// One run of frames at a fixed time scale; deltas and expectedSteps run in parallel, one entry per
// frame.
struct FixedCase {
    const char* name;
    float timeScale;
    std::vector<float> deltas;
    std::vector<int> expectedSteps;
};

class EngineFixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(EngineFixedStepTest, CountsStepsPerFrame) {
    const FixedCase& c = GetParam();
    Engine engine;
    auto* counter = engine.CreateGameObject("counter")->AddComponent<FixedCounter>();
    engine.Tick(0);  // Start runs before a behaviour's first fixed step.
    // Set after the warm-up tick, which has zero length and so leaves no time in the fixed-step
    // remainder.
    engine.SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (float delta : c.deltas) {
        // Reset before each tick so that the count belongs to this frame alone.
        counter->Steps = 0;
        engine.Tick(delta);
        steps.push_back(counter->Steps);
    }
    EXPECT_EQ(steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EngineFixedStepTest,
    ::testing::Values(FixedCase{"Uneven", 1, {0.016f, 0.05f, 0.005f, 0.03f}, {0, 3, 0, 2}},
                      FixedCase{"HalfSpeed", 0.5f, {0.016f, 0.05f, 0.005f, 0.03f}, {0, 1, 0, 1}},
                      FixedCase{"Paused", 0, {0.016f, 0.05f, 0.005f, 0.03f}, {0, 0, 0, 0}},
                      FixedCase{"ExactSteps", 1, {0.02f, 0.02f, 0.04f}, {1, 1, 2}},
                      // A stall takes at most 0.1 s (five steps) and nothing carries over.
                      FixedCase{"Stall", 1, {1.0f, 0.02f}, {5, 1}},
                      FixedCase{"DoubleSpeedStall", 2, {0.3f, 0.01f}, {5, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two frames of 0.1 s at full speed and one of 0.2 s at half speed give 0.1 + 0.1 + 0.1 = 0.3 s
// scaled and 0.4 s unscaled. DeltaTime describes the last frame only.
TEST(EngineTest, KeepsScaledAndUnscaledTime) {
    Engine engine;
    engine.RunFrames(2, 0.1f);
    engine.SetTimeScale(0.5f);
    engine.Tick(0.2f);
    const Time& time = engine.GetTime();
    EXPECT_FLOAT_EQ(time.DeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime, 0.2f);
    EXPECT_NEAR(time.TotalTime, 0.3, 1e-6);
    EXPECT_NEAR(time.UnscaledTotalTime, 0.4, 1e-6);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(time.TimeScale, 0.5f);
    EXPECT_EQ(time.FrameCount, 3);
    // A negative scale is clamped to zero, so time can stop but not run backwards.
    engine.SetTimeScale(-1);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale, 0);
}

// Three objects a, b, c updated in that order; in frame 2 `killer` destroys `victim` from its
// Update.
struct DestroyCase {
    const char* name;
    int killer;
    int victim;
    Moments expectedFrame;
};

class EngineDestroyTest : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(EngineDestroyTest, DestroyingDuringUpdateIsSafe) {
    const DestroyCase& c = GetParam();
    Moments log;  // outlives the engine, whose teardown still logs
    Engine engine;
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c"}) {
        objects.push_back(engine.CreateGameObject(name));
        objects.back()->AddComponent<MomentRecorder>(log, name);
    }
    auto* killer = objects[c.killer]->GetComponent<MomentRecorder>();
    killer->Hook = [&](const std::string& moment) {
        // During a tick FrameCount holds the number of frames already finished, so 1 means the
        // second tick. The moment is tested first, so callbacks during teardown stop there and do
        // not reach `objects`, which is gone before the engine is.
        if (moment == "Update" && engine.GetTime().FrameCount == 1) {
            engine.Destroy(objects[c.victim]);
        }
    };
    // Taken while the victim is alive; it must read as null once the victim is destroyed, whereas
    // the raw pointer in `objects` keeps its old value.
    ObjectRef<GameObject> victim = objects[c.victim];
    engine.Tick(0);
    log.clear();

    engine.Tick(0);
    EXPECT_EQ(log, c.expectedFrame);
    EXPECT_EQ(victim.Get(), nullptr);
    log.clear();
    engine.Tick(0);
    // Each line starts with its object's one-letter name, so the first character tells whether the
    // victim still receives callbacks a frame later.
    for (const std::string& line : log) {
        EXPECT_NE(line.substr(0, 1), std::string(1, "abc"[c.victim])) << line;
    }
}

// The destroy callbacks run at once, inside the killer's Update, not at the end of the frame. A
// victim later in the order loses both Update and LateUpdate; one that has already updated loses
// only LateUpdate. The survivors keep their order and none is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineDestroyTest,
    ::testing::Values(DestroyCase{"Itself",
                                  1,
                                  1,
                                  {"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "c.Update",
                                   "a.LateUpdate", "c.LateUpdate"}},
                      DestroyCase{"OneStillToCome",
                                  0,
                                  2,
                                  {"a.Update", "c.OnDisable", "c.OnDestroy", "b.Update",
                                   "a.LateUpdate", "b.LateUpdate"}},
                      DestroyCase{"OneAlreadyUpdated",
                                  2,
                                  0,
                                  {"a.Update", "b.Update", "c.Update", "a.OnDisable", "a.OnDestroy",
                                   "b.LateUpdate", "c.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineTest, DestroyTakesTheSubtreeAndDetachesIt) {
    Moments log;
    Engine engine;
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* root = engine.CreateGameObject("root", parent->transform());
    GameObject* child = engine.CreateGameObject("child", root->transform());
    GameObject* grandchild = engine.CreateGameObject("grandchild", child->transform());
    for (GameObject* object : {root, child, grandchild}) {
        object->AddComponent<MomentRecorder>(log, object->Name());
    }
    // A callback of the dying subtree destroys more of it, and something else.
    GameObject* bystander = engine.CreateGameObject("bystander");
    // By the time the child's OnDestroy runs, the grandchild is already part of the destruction
    // under way. Destroying it again must neither repeat its callbacks nor move them ahead of
    // their turn.
    child->GetComponent<MomentRecorder>()->Hook = [&](const std::string& moment) {
        if (moment == "OnDestroy") {
            engine.Destroy(grandchild);
            engine.Destroy(bystander);
        }
    };
    ObjectRef<GameObject> childRef = child;
    ObjectRef<MomentRecorder> grandchildBehaviour = grandchild->GetComponent<MomentRecorder>();
    // Drops what the recorders logged when they were added, leaving only the destruction.
    log.clear();

    engine.Destroy(root);
    // Parents come before children, and each object finishes OnDisable and OnDestroy before the
    // next one starts.
    EXPECT_EQ(log, (Moments{"root.OnDisable", "root.OnDestroy", "child.OnDisable",
                            "child.OnDestroy", "grandchild.OnDisable", "grandchild.OnDestroy"}));
    // Detaching needs no tick: the parent has lost the child as soon as Destroy returns.
    EXPECT_EQ(parent->transform()->ChildCount(), 0u);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(grandchildBehaviour.Get(), nullptr);
    EXPECT_TRUE(bystander->IsDestroyed());
    EXPECT_EQ(engine.FindActiveObject("child"), nullptr);
    // This has to come before the frames below, because destroyed objects are freed at the end of
    // a frame and `root` would then dangle.
    engine.Destroy(root);  // twice is harmless
    engine.RunFrames(2, 0.02f);
    // Still the six entries from above, so neither the second Destroy nor the later frames ran a
    // callback again.
    EXPECT_EQ(log.size(), 6u);
}

TEST(EngineTest, DestroyingABehaviourKeepsItsObject) {
    Moments log;
    Engine engine;
    GameObject* object = engine.CreateGameObject("object");
    auto* doomed = object->AddComponent<MomentRecorder>(log, "doomed");
    object->AddComponent<MomentRecorder>(log, "kept");
    // The behaviour removes itself while its own Update is on the stack; its sibling on the same
    // object must go on receiving callbacks.
    doomed->Hook = [&](const std::string& moment) {
        if (moment == "Update") {
            engine.Destroy(doomed);
        }
    };
    ObjectRef<MomentRecorder> ref = doomed;
    engine.Tick(0);
    EXPECT_EQ(ref.Get(), nullptr);
    log.clear();
    engine.Tick(0);
    EXPECT_EQ(log, (Moments{"kept.Update", "kept.LateUpdate"}));
    EXPECT_FALSE(object->IsDestroyed());
}

// Reports its own deletion through a flag, which tells freed memory apart from an object that is
// merely marked as destroyed.
class FreeWatch : public Behaviour {
public:
    explicit FreeWatch(bool& freed) : m_freed(freed) {}
    ~FreeWatch() override { m_freed = true; }

private:
    bool& m_freed;
};

TEST(EngineTest, FreesDestroyedObjectsAtTheEndOfTheFrame) {
    bool objectFreed = false;
    bool behaviourFreed = false;
    Moments log;
    Engine engine;
    GameObject* doomed = engine.CreateGameObject("doomed");
    doomed->AddComponent<FreeWatch>(objectFreed);
    FreeWatch* lone = engine.CreateGameObject("kept")->AddComponent<FreeWatch>(behaviourFreed);
    auto* destroyer = engine.CreateGameObject("destroyer")->AddComponent<MomentRecorder>(log, "d");
    destroyer->Hook = [&](const std::string& moment) {
        if (moment == "Update") {
            engine.Destroy(doomed);
            // Destroys only the behaviour, while the line before takes a whole object; both routes
            // must delay the freeing in the same way.
            engine.Destroy(lone);
            EXPECT_FALSE(objectFreed || behaviourFreed) << "still there for the rest of the frame";
        }
    };
    engine.Tick(0);
    EXPECT_TRUE(objectFreed);
    EXPECT_TRUE(behaviourFreed);
}

// Carries the number of the frame that fired it, so the handler can log sending and delivery side
// by side.
struct PingEvent : GameEvent<PingEvent> {
    explicit PingEvent(int frame) : Frame(frame) {}
    int Frame;
};

TEST(EngineTest, EventsFiredInAFrameReachHandlersNextFrameBeforeUpdate) {
    Moments log;
    Engine engine;
    engine.Events().Subscribe(PingEvent::EventId(), [&](void*, const GameEventArgs& e) {
        // The cast relies on the subscription above being for PingEvent's own id.
        log.push_back("ping from frame " + std::to_string(static_cast<const PingEvent&>(e).Frame) +
                      " in frame " + std::to_string(engine.GetTime().FrameCount));
    });
    auto* sender = engine.CreateGameObject("sender")->AddComponent<MomentRecorder>(log, "s");
    sender->Hook = [&](const std::string& moment) {
        if (moment == "Update" && engine.GetTime().FrameCount == 1) {
            // The first argument is the sender; the one after it goes to PingEvent's constructor.
            engine.Events().Fire<PingEvent>(sender, engine.GetTime().FrameCount);
        }
    };
    engine.Tick(0);
    log.clear();
    engine.RunFrames(2, 0);
    // The second tick fires the event but shows no delivery; the third delivers it before its own
    // Update.
    EXPECT_EQ(log, (Moments{"s.Update", "s.LateUpdate", "ping from frame 1 in frame 2", "s.Update",
                            "s.LateUpdate"}));
}

TEST(EngineTest, OneFrameRunsItsPhasesInOrder) {
    Moments log;
    Engine engine;
    auto* probe = engine.CreateGameObject("probe")->AddComponent<MomentRecorder>(log, "b");
    engine.Tick(0);
    engine.Events().Subscribe(PingEvent::EventId(),
                              [&](void*, const GameEventArgs&) { log.push_back("event"); });
    // Fired between ticks, so the next tick delivers it.
    engine.Events().Fire<PingEvent>(nullptr, 0);
    // The log is passed as a parameter rather than captured: the lambda object dies at the end of
    // this statement, while the coroutine lives on and would read its captures through that dead
    // object. The reference parameter is kept in the coroutine's own frame.
    engine.StartRoutine(probe, [](Moments& out) -> Routine {
        co_await WaitForNextFrame();
        out.push_back("routine");
        co_await WaitForEndOfFrame();
        out.push_back("end of frame");
    }(log));
    log.clear();
    // Exactly one fixed step long, so FixedUpdate appears once.
    engine.Tick(0.02f);
    EXPECT_EQ(log, (Moments{"b.FixedUpdate", "event", "b.Update", "routine", "b.LateUpdate",
                            "end of frame"}));
}

// Destroying the inner engine hands the role back to the older one, so engines may be nested as
// long as they end in reverse order.
TEST(EngineTest, CurrentIsTheNewestLiveEngine) {
    Engine first;
    EXPECT_EQ(Engine::Current(), &first);
    {
        Engine second;
        EXPECT_EQ(Engine::Current(), &second);
    }
    EXPECT_EQ(Engine::Current(), &first);
}

TEST(EngineTest, TickFromInsideAFrameIsRefused) {
    Moments log;
    Engine engine;
    auto* recorder = engine.CreateGameObject("r")->AddComponent<MomentRecorder>(log, "r");
    recorder->Hook = [&](const std::string& moment) {
        if (moment == "Update") {
            // Had this nested tick run, the frame count would be above 1 and the total time 1
            // instead of 0.
            engine.Tick(1);
        }
    };
    LogCapture capture;
    engine.Tick(0);
    EXPECT_EQ(engine.GetTime().FrameCount, 1);
    EXPECT_EQ(engine.GetTime().TotalTime, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tick"));
}

}  // namespace
}  // namespace Zandrel
