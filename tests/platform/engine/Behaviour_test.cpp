/*
 * Drives an Engine frame by frame and compares the order of the lifecycle moments its behaviours
 * log. Table tests play scenarios of activating, disabling, reparenting and destroying, or change
 * what is enabled or attached from inside a running pass; single tests cover the remaining edge
 * cases. MomentRecorder writes entries such as "r.Awake" to a shared log and calls its Hook with
 * the bare moment name, which is how a test acts in the middle of a frame. The log is usually
 * cleared just before the action under test, so an expectation lists only what that action caused.
 */
#include "platform/engine/Behaviour.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

using TestSupport::MomentRecorder;
using Moments = std::vector<std::string>;

// A recorder "r" on `child`, whose parent is `parent`; every frame is 0.02 s (one fixed step).
struct World {
    Moments log;  // outlives the engine, whose teardown still logs
    Engine engine;
    // The initialisers run in declaration order, so the engine must stay above the objects it
    // creates, and parent above child, which reads its transform.
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", parent->transform());
    GameObject* other = engine.CreateGameObject("other");
    MomentRecorder* r = nullptr;

    // Attaching is left to the scenario, because some of them must deactivate the parent before
    // the recorder exists.
    void Add() { r = child->AddComponent<MomentRecorder>(log, "r"); }
    void Tick() { engine.Tick(0.02f); }
};

// One action and exactly what it must log, without the "r." prefix. An empty list is a real check
// too: the action must log nothing.
struct Step {
    std::function<void(World&)> act;
    Moments expected;
};

// All steps of a scenario act on the same World, so each one starts from the state the steps
// before it left. Reordering or removing a step changes what the later ones should expect.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// The first frame has no FixedUpdate although a fixed step falls in it: that step comes before
// Start, and a behaviour gets no per-frame moments until it has started.
const Moments kFirstFrame = {"Start", "Update", "LateUpdate"};
const Moments kFrame = {"FixedUpdate", "Update", "LateUpdate"};

// The table copies the two lists above while it is being initialised, so they have to be defined
// before it in this file.
const std::vector<Scenario> kScenarios = {
    {"ActiveFromTheStart",
     {
         {[](World& w) { w.Add(); }, {"Awake", "OnEnable"}},
         {[](World& w) { w.Tick(); }, kFirstFrame},
         {[](World& w) { w.Tick(); }, kFrame},
         {[](World& w) { w.engine.Destroy(w.child); }, {"OnDisable", "OnDestroy"}},
         {[](World& w) { w.Tick(); }, {}},
     }},
    {"WokenByActivatingTheParent",
     {
         {[](World& w) { w.parent->SetActive(false); }, {}},
         {[](World& w) { w.Add(); }, {}},
         {[](World& w) { w.Tick(); }, {}},
         {[](World& w) { w.parent->SetActive(true); }, {"Awake", "OnEnable"}},
         {[](World& w) { w.Tick(); }, kFirstFrame},
         {[](World& w) { w.parent->SetActive(false); }, {"OnDisable"}},
         {[](World& w) { w.Tick(); }, {}},
         {[](World& w) { w.parent->SetActive(true); }, {"OnEnable"}},
         {[](World& w) { w.Tick(); }, kFrame},
     }},
    {"DisabledAndEnabled",
     {
         {[](World& w) {
              // Attaching to an active object wakes and enables at once, so disabling afterwards
              // logs all three moments. Start has not happened yet; it waits for the first frame
              // in which the recorder is enabled, two steps further on.
              w.Add();
              w.r->SetEnabled(false);
          },
          {"Awake", "OnEnable", "OnDisable"}},
         {[](World& w) { w.Tick(); }, {}},
         {[](World& w) { w.r->SetEnabled(true); }, {"OnEnable"}},
         {[](World& w) { w.Tick(); }, kFirstFrame},
     }},
    {"DisabledBehaviourStillWakes",
     {
         {[](World& w) { w.parent->SetActive(false); }, {}},
         {[](World& w) {
              // Under an inactive parent neither call logs anything. Activation then brings Awake
              // without OnEnable, since waking depends on the object alone, and the later Destroy
              // logs no OnDisable because there was no OnEnable to match.
              w.Add();
              w.r->SetEnabled(false);
          },
          {}},
         {[](World& w) { w.parent->SetActive(true); }, {"Awake"}},
         {[](World& w) { w.engine.Destroy(w.r); }, {"OnDestroy"}},
     }},
    {"NeverWokenIsNeverDestroyedLoudly",
     {
         {[](World& w) { w.parent->SetActive(false); }, {}},
         {[](World& w) { w.Add(); }, {}},
         {[](World& w) { w.engine.Destroy(w.parent); }, {}},
     }},
    {"ReparentedUnderAnInactiveObject",
     {
         {[](World& w) { w.Add(); }, {"Awake", "OnEnable"}},
         {[](World& w) { w.other->SetActive(false); }, {}},
         {[](World& w) { w.child->transform()->SetParent(w.other->transform()); }, {"OnDisable"}},
         {[](World& w) { w.child->transform()->SetParent(nullptr); }, {"OnEnable"}},
     }},
    {"DestroyedWithItsParent",
     {
         {[](World& w) { w.Add(); }, {"Awake", "OnEnable"}},
         {[](World& w) { w.Tick(); }, kFirstFrame},
         {[](World& w) { w.engine.Destroy(w.parent); }, {"OnDisable", "OnDestroy"}},
         {[](World& w) { w.Tick(); }, {}},
     }},
};

class BehaviourLifecycleTest : public ::testing::TestWithParam<Scenario> {};

// Runs one scenario in a fresh World. A mismatch is reported with its step index and the remaining
// steps still run, so a single wrong transition may show up again in the steps that build on it.
TEST_P(BehaviourLifecycleTest, MomentsComeInOrder) {
    World world;
    const std::vector<Step>& steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Cleared before the action, so moments from earlier steps cannot satisfy or spoil this
        // step's list.
        world.log.clear();
        steps[i].act(world);
        Moments expected;
        for (const std::string& moment : steps[i].expected) {
            expected.push_back("r." + moment);
        }
        EXPECT_EQ(world.log, expected) << "step " << i;
    }
}

// GoogleTest requires these names to be unique and made of letters, digits and underscores, so
// scenario names are written without spaces.
INSTANTIATE_TEST_SUITE_P(Scenarios, BehaviourLifecycleTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Recorders a, b, c, d on objects of their own, attached in that order.
std::vector<MomentRecorder*> FourRecorders(Engine& engine, Moments& log) {
    // The position in the result is the attach order, 0 for a up to 3 for d; the case tables below
    // refer to recorders by these indices. The log has to outlive the engine here as well.
    std::vector<MomentRecorder*> recorders;
    for (const char* name : {"a", "b", "c", "d"}) {
        recorders.push_back(engine.CreateGameObject(name)->AddComponent<MomentRecorder>(log, name));
    }
    return recorders;
}

// Four started recorders a, b, c, d; in one frame's Update the actor switches the target on or
// off. The pass runs in attach order and asks each one as it comes to it: one switched on
// later in the order runs this pass, one already passed waits, one switched off is skipped.
struct SwitchCase {
    const char* name;
    size_t actor;
    size_t target;
    // Used twice: the actor sets the target to this value during the pass, and the target begins
    // the frame in the opposite state, so the switch is a real change.
    bool switchOn;
    Moments expectedUpdates;
};

class BehaviourSwitchedDuringAPassTest : public ::testing::TestWithParam<SwitchCase> {};

// Uses two frames: the first gets all four recorders started, the second is the pass under
// observation. Ticks of 0 s bring no fixed step, which keeps the log to the moments that matter.
TEST_P(BehaviourSwitchedDuringAPassTest, RunsWhatIsOnWhenItsTurnComes) {
    const SwitchCase& c = GetParam();
    Moments log;
    Engine engine;
    const std::vector<MomentRecorder*> recorders = FourRecorders(engine, log);
    engine.Tick(0);
    MomentRecorder* target = recorders[c.target];
    // In LaterOneOn, c is off here, b's Update switches it on and c still runs: a, b, c, d. In
    // EarlierOneOn, a is off and c switches it on after its turn has gone by: b, c, d.
    target->SetEnabled(!c.switchOn);
    // Set only after the first frame, whose Update would otherwise do the switching too early. The
    // captures are by reference, so target and c must live through the tick below.
    recorders[c.actor]->Hook = [&](const std::string& moment) {
        if (moment == "Update") {
            target->SetEnabled(c.switchOn);
        }
    };
    log.clear();
    engine.Tick(0);
    Moments updates;
    for (const std::string& entry : log) {
        // The leading dot matters: without it "a.LateUpdate" and "a.FixedUpdate" would match as
        // well.
        if (entry.ends_with(".Update")) {
            updates.push_back(entry.substr(0, entry.find('.')));
        }
    }
    EXPECT_EQ(updates, c.expectedUpdates);
}

// In the ItselfOff case b is already inside its Update when it switches itself off, so it still
// counts for this pass.
INSTANTIATE_TEST_SUITE_P(
    Switches, BehaviourSwitchedDuringAPassTest,
    ::testing::Values(SwitchCase{"LaterOneOff", 0, 2, false, {"a", "b", "d"}},
                      SwitchCase{"LaterOneOn", 1, 2, true, {"a", "b", "c", "d"}},
                      SwitchCase{"EarlierOneOn", 2, 0, true, {"b", "c", "d"}},
                      SwitchCase{"EarlierOneOff", 2, 0, false, {"a", "b", "c", "d"}},
                      SwitchCase{"ItselfOff", 1, 1, false, {"a", "b", "c", "d"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four recorders a, b, c, d, attached in that order and switched off through one frame, so
// that none has started. Then the first ones switch on, and the actor's Start may switch the
// target on: Starts go in attach order, and one switched on by a Start runs in the same pass
// only when it comes later in that order.
struct StartCase {
    const char* name;
    // Indices in the order they are switched on, which may differ from the attach order; {3, 1, 0,
    // 2} must still start as a, b, c, d.
    std::vector<size_t> switchedOn;
    size_t actor;
    size_t target;
    Moments expectedStarts;
    Moments expectedNextStarts;
};

class BehaviourStartOrderTest : public ::testing::TestWithParam<StartCase> {};

// Switches the chosen recorders on between frames, then runs two frames and compares who started
// in each. The second frame shows what the first pass left waiting, and that nobody starts twice.
TEST_P(BehaviourStartOrderTest, StartsGoInAttachOrder) {
    const StartCase& c = GetParam();
    Moments log;
    Engine engine;
    const std::vector<MomentRecorder*> recorders = FourRecorders(engine, log);
    for (MomentRecorder* recorder : recorders) {
        recorder->SetEnabled(false);
    }
    // A whole frame passes with everything off, so the recorders are no longer newly attached when
    // they are switched on.
    engine.Tick(0);
    MomentRecorder* target = recorders[c.target];
    // In the first case actor and target are both a, which is already on by then, so the hook
    // changes nothing there.
    recorders[c.actor]->Hook = [&](const std::string& moment) {
        if (moment == "Start") {
            target->SetEnabled(true);
        }
    };
    for (size_t on : c.switchedOn) {
        recorders[on]->SetEnabled(true);
    }
    // Each call advances the engine by one frame, so the two expectations below must stay in this
    // order.
    auto starts = [&] {
        log.clear();
        engine.Tick(0);
        Moments started;
        for (const std::string& entry : log) {
            if (entry.ends_with(".Start")) {
                started.push_back(entry.substr(0, entry.find('.')));
            }
        }
        return started;
    };
    EXPECT_EQ(starts(), c.expectedStarts);
    EXPECT_EQ(starts(), c.expectedNextStarts);
}

// In EarlierOneOnByAStart only c is on at first. Its Start switches on a, whose place in the pass
// is already behind, so a starts one frame later.
INSTANTIATE_TEST_SUITE_P(
    Starts, BehaviourStartOrderTest,
    ::testing::Values(
        StartCase{"SwitchedOnOutOfOrder", {3, 1, 0, 2}, 0, 0, {"a", "b", "c", "d"}, {}},
        StartCase{"LaterOneOnByAStart", {1}, 1, 3, {"b", "d"}, {}},
        StartCase{"EarlierOneOnByAStart", {2}, 2, 0, {"c"}, {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A recorder attached from the spawner's first Start or Update wakes at once and starts in
// the next frame's pass, before the per-frame moments.
struct AttachedCase {
    const char* name;
    // Compared with the moment name the hook receives, so it must be spelled exactly as the
    // recorder reports it, without the "spawner." prefix.
    const char* during;
    Moments expectedFirstFrame;
};

class BehaviourAttachedDuringAFrameTest : public ::testing::TestWithParam<AttachedCase> {};

TEST_P(BehaviourAttachedDuringAFrameTest, StartsNextFrame) {
    const AttachedCase& c = GetParam();
    Moments log;
    Engine engine;
    GameObject* object = engine.CreateGameObject("object");
    auto* spawner = object->AddComponent<MomentRecorder>(log, "spawner");
    spawner->Hook = [&](const std::string& moment) {
        // FrameCount is still 0 during the first tick. Without this condition the Update case
        // would attach another recorder every frame.
        if (moment == c.during && engine.GetTime().FrameCount == 0) {
            object->AddComponent<MomentRecorder>(log, "late");
        }
    };
    engine.Tick(0);
    EXPECT_EQ(log, c.expectedFirstFrame);
    log.clear();
    engine.Tick(0);
    // The late Start precedes the spawner's Update, so the start pass finishes before any Update
    // runs. After that both passes go in attach order.
    EXPECT_EQ(log, (Moments{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate",
                            "late.LateUpdate"}));
}

// Attaching differs from switching on: a recorder attached during the start pass comes later in
// attach order, yet it does not join that same pass.
INSTANTIATE_TEST_SUITE_P(
    Moments, BehaviourAttachedDuringAFrameTest,
    ::testing::Values(
        AttachedCase{"Start",
                     "Start",
                     {"spawner.Awake", "spawner.OnEnable", "spawner.Start", "late.Awake",
                      "late.OnEnable", "spawner.Update", "spawner.LateUpdate"}},
        AttachedCase{"Update",
                     "Update",
                     {"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update",
                      "late.Awake", "late.OnEnable", "spawner.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Attached and destroyed after the frame's starts: it is freed at the end of that frame and
// must be gone from those waiting to start.
TEST(BehaviourTest, AttachedAndDestroyedInOneFrameNeverStarts) {
    Moments log;
    Engine engine;
    GameObject* object = engine.CreateGameObject("object");
    auto* spawner = object->AddComponent<MomentRecorder>(log, "spawner");
    spawner->Hook = [&](const std::string& moment) {
        // Count 1 means the second tick, when the spawner has started and its own Start can no
        // longer appear in the log.
        if (moment == "Update" && engine.GetTime().FrameCount == 1) {
            engine.Destroy(
                engine.CreateGameObject("brief")->AddComponent<MomentRecorder>(log, "brief"));
        }
    };
    engine.Tick(0);
    engine.Tick(0);
    // Drops the moments "brief" logged on being attached and destroyed; only the frame after its
    // removal is compared.
    log.clear();
    engine.Tick(0);
    EXPECT_EQ(log, (Moments{"spawner.Update", "spawner.LateUpdate"}));
}

TEST(BehaviourTest, SetActiveWalksTheSubtreeParentFirst) {
    Moments log;
    Engine engine;
    GameObject* root = engine.CreateGameObject("root");
    GameObject* child = engine.CreateGameObject("child", root->transform());
    GameObject* offChild = engine.CreateGameObject("offChild", root->transform());
    // Switched off before its recorder is attached, so that recorder never wakes. Activating the
    // root does not change the child's own inactive state, and it stays absent from both lists.
    offChild->SetActive(false);
    root->AddComponent<MomentRecorder>(log, "root");
    child->AddComponent<MomentRecorder>(log, "child");
    offChild->AddComponent<MomentRecorder>(log, "offChild");
    log.clear();

    root->SetActive(false);
    EXPECT_EQ(log, (Moments{"root.OnDisable", "child.OnDisable"}));
    log.clear();
    root->SetActive(true);
    EXPECT_EQ(log, (Moments{"root.OnEnable", "child.OnEnable"}));
}

TEST(BehaviourTest, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
    Moments log;
    Engine engine;
    GameObject* object = engine.CreateGameObject("object");
    // The object must be inactive while the recorder is attached; otherwise Awake would run inside
    // AddComponent, before the Hook could be set.
    object->SetActive(false);
    auto* recorder = object->AddComponent<MomentRecorder>(log, "r");
    recorder->Hook = [&](const std::string& moment) {
        if (moment == "Awake") {
            // This call is nested inside the SetActive(true) below, so the activation has to look
            // at the object's state again after Awake.
            object->SetActive(false);
        }
    };
    object->SetActive(true);
    engine.Tick(0.02f);
    // With OnEnable skipped there is no OnDisable either, and the tick adds neither Start nor
    // Update.
    EXPECT_EQ(log, (Moments{"r.Awake"}));
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
}

// Per-frame moments declared in different places, each counting its calls.
class OnlyUpdate : public Behaviour {
public:
    void Update() override { ++Calls; }
    int Calls = 0;
};

// Declares no moment of its own, so its Update has to be found through its base class.
class FromItsBase : public OnlyUpdate {};

class Hidden : public Behaviour {
public:
    int Calls = 0;

private:
    // Private on purpose: a virtual call through the base class still reaches it, so finding the
    // override must not depend on its access.
    void FixedUpdate() override { ++Calls; }
};

class Copied : public Behaviour {
public:
    // The copy constructor carries Calls over too, so a copy made after some frames would not
    // begin at 0.
    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<Copied>(*this); }
    void LateUpdate() override { ++Calls; }
    int Calls = 0;
};

// Checked while compiling. A type that overrides no per-frame moment gives 0, and an inherited or
// private override counts like a public one.
static_assert(Behaviour::MomentsOf<Behaviour>() == 0);
static_assert(Behaviour::MomentsOf<OnlyUpdate>() == Behaviour::UpdateMoment);
static_assert(Behaviour::MomentsOf<FromItsBase>() == Behaviour::UpdateMoment);
static_assert(Behaviour::MomentsOf<Hidden>() == Behaviour::FixedUpdateMoment);
static_assert(Behaviour::MomentsOf<Copied>() == Behaviour::LateUpdateMoment);

TEST(BehaviourTest, EveryDeclaredMomentIsCalledWhereverItIsDeclared) {
    Engine engine;
    GameObject* object = engine.CreateGameObject("object");
    auto* direct = object->AddComponent<OnlyUpdate>();
    auto* inherited = object->AddComponent<FromItsBase>();
    auto* hidden = object->AddComponent<Hidden>();
    object->AddComponent<Copied>();
    // Cloned before any frame has run, so the 4 calls expected of the copy are all its own.
    GameObject* copy = object->Clone();
    // One fixed step a frame.
    engine.RunFrames(4, 0.02f);
    EXPECT_EQ(direct->Calls, 4);
    EXPECT_EQ(inherited->Calls, 4);
    EXPECT_EQ(hidden->Calls, 3) << "the first frame's fixed step comes before Start";
    EXPECT_EQ(copy->GetComponent<Copied>()->Calls, 4);
}

}  // namespace
}  // namespace Zandrel
