/*
 * Drives an Animator through real engine frames and checks its current state, normalized time,
 * blend weight and fired events. The fixture gives it a four-state description and a listener that
 * appends each event name to m_events. Tests then switch state with Play or CrossFade, run frames
 * of chosen length, and compare. Time moves just when the engine ticks, so what a call changes at
 * once can be told apart from what needs a frame. Several tests change the animator from inside a
 * listener, which is where the order of dispatch matters.
 */
#include "platform/engine/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

// Lengths and frame deltas are exact in binary, so event times are hit or missed exactly.
constexpr const char* kDescription = R"({"format":"zandrel-anim","version":1,"default":"Idle",
"states":[
    {"name":"Idle","length":1,"loop":true,"events":[{"time":0.5,"function":"Half"}]},
    {"name":"Run","length":0.5,"loop":true,"events":[{"time":0.5,"function":"Step"}]},
    {"name":"Pulse","length":1,"loop":true,"events":[{"time":0,"function":"Begin"}]},
    {"name":"Attack","length":1,"events":[{"time":1,"function":"End"},
                                          {"time":0.5,"function":"Hit"}]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        std::string error;
        m_animator->SetDescription(*AnimationDescription::Read(kDescription, "Test.anim", error));
        // Registered in the constructor and so before any listener a test adds; it records an
        // event before those can react to it.
        m_animator->AddEventListener([this](const std::string& name) { m_events.push_back(name); });
    }

    void Frames(int count, float delta) { m_engine.RunFrames(count, delta); }

    Engine m_engine;
    // The initialiser uses m_engine, so m_engine has to stay declared above it.
    Animator* m_animator = m_engine.CreateGameObject("Hero")->AddComponent<Animator>();
    std::vector<std::string> m_events;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAdvancesByScaledTimeAndSpeed) {
    EXPECT_EQ(m_animator->CurrentStateName(), "Idle");
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0.25f);

    m_animator->Play("Attack");
    EXPECT_EQ(m_animator->CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0);
    m_animator->speed = 2;
    m_engine.SetTimeScale(0.5f);
    Frames(1, 0.25f);
    // 0.25 s of frame time at time scale 0.5 and speed 2 is again 0.25 s, a quarter of Attack's 1
    // s.
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, LoopingStatesWrapAndOthersHoldAtTheEnd) {
    Frames(10, 0.25f);
    // For a looping state the normalized time keeps counting loops: 2.5 means two full rounds and
    // a half, and it isn't wrapped back to 0.5.
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 2.5f);

    m_animator->Play("Attack");
    Frames(10, 0.25f);
    // Without a loop the same 2.5 s stop at 1, and the state stays current: there is no return to
    // the default one.
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 1);
    EXPECT_EQ(m_animator->CurrentStateName(), "Attack");
}

struct EventCase {
    const char* name;
    const char* state;
    std::vector<float> deltas;
    std::vector<std::string> expected;
};

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTest, FiresOnceEachTimeItsTimeIsPassed) {
    m_animator->Play(GetParam().state);
    for (float delta : GetParam().deltas) {
        m_engine.Tick(delta);
    }
    EXPECT_EQ(m_events, GetParam().expected);
}

// An event fires when a frame's step reaches its time, counted in every loop passed. Run gets 1 s
// in all, which is two rounds of 0.5 s, and its event at the very end fires at 0.5 and 1. A single
// step of 2.75 s through Idle passes 0.5, 1.5 and 2.5, hence three times "Half". An event at time
// 0 fires in the first frame and again when the next round starts. A held state stays at its end
// without firing "End" again.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorEventTest,
    ::testing::Values(
        EventCase{"EveryLoop", "Run", std::vector<float>(8, 0.125f), {"Step", "Step"}},
        EventCase{"NotBeforeItsTime", "Idle", {0.25f, 0.125f}, {}},
        EventCase{"ExactlyOnItsTimeOnce", "Idle", {0.25f, 0.25f, 0.25f}, {"Half"}},
        // 0.75 -> 1.25 wraps without reaching the next 0.5; 1.25 -> 1.625 reaches it.
        EventCase{"BigFrameOverTheLoopEnd", "Idle", {0.25f, 0.5f, 0.5f, 0.375f}, {"Half", "Half"}},
        EventCase{"OneFrameOverSeveralLoops", "Idle", {2.75f}, {"Half", "Half", "Half"}},
        EventCase{"AtZeroOnStartAndEachLoop", "Pulse", {0.5f, 0.5f, 0.5f}, {"Begin", "Begin"}},
        EventCase{"HeldStateFiresItsEndOnce", "Attack", {0.5f, 0.5f, 0.5f, 0.5f}, {"Hit", "End"}},
        EventCase{"InTimeOrderInOneFrame", "Attack", {3.0f}, {"Hit", "End"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, PlayingAgainRestartsTheStateAndItsEvents) {
    m_animator->Play("Attack");
    Frames(1, 2.0f);
    m_animator->Play("Attack");
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0);
    // Only "Hit" is reached after the restart, which shows that the events fire anew from time 0.
    Frames(1, 0.5f);
    EXPECT_EQ(m_events, (std::vector<std::string>{"Hit", "End", "Hit"}));
}

TEST_F(AnimatorTest, CrossFadeSwitchesAtOnceAndBlendsOverTheNewStatesLength) {
    Frames(1, 0.25f);
    m_animator->CrossFade("Run", 0.5f);  // 0.25 s: half of Run's 0.5 s
    EXPECT_EQ(m_animator->CurrentStateName(), "Run");
    EXPECT_EQ(m_animator->PreviousStateName(), "Idle");
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0);
    EXPECT_FLOAT_EQ(m_animator->BlendWeight(), 0);

    Frames(1, 0.125f);
    // 0.125 s of the 0.25 s fade is done, giving 0.5, while the new state stands at 0.125 / 0.5 =
    // 0.25. Both clocks start with the CrossFade.
    EXPECT_FLOAT_EQ(m_animator->BlendWeight(), 0.5f);
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0.25f);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(m_animator->BlendWeight(), 1);
    // Once the fade is complete the previous state is dropped, and its name reads as empty.
    EXPECT_EQ(m_animator->PreviousStateName(), "");

    // A fade of length 0 is complete at once, without waiting for a frame.
    m_animator->CrossFade("Attack", 0);
    EXPECT_FLOAT_EQ(m_animator->BlendWeight(), 1);
    EXPECT_EQ(m_animator->PreviousStateName(), "");
}

TEST_F(AnimatorTest, UnknownStateLogsItsNameAndChangesNothing) {
    m_animator->Play("Attack");
    Frames(1, 0.25f);
    TestSupport::LogCapture log;
    m_animator->CrossFade("Ani_Missing", 0.2f);
    m_animator->Play("Ani_Gone");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Ani_Missing'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Ani_Gone'"));
    EXPECT_EQ(m_animator->CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0.25f);
    EXPECT_FALSE(m_animator->HasState("Ani_Missing"));
    EXPECT_TRUE(m_animator->HasState("Attack"));
}

TEST_F(AnimatorTest, RebindGoesBackToTheDefaultStateAtTimeZero) {
    m_animator->CrossFade("Attack", 0.5f);
    Frames(1, 0.25f);
    // The fade to Attack lasts 0.5 s and is half done here, so the weight of 1 below shows that
    // Rebind also ends a running blend.
    m_animator->Rebind();
    EXPECT_EQ(m_animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0);
    EXPECT_FLOAT_EQ(m_animator->BlendWeight(), 1);
}

TEST_F(AnimatorTest, ListenerSwitchingStateStopsTheOldStatesEvents) {
    m_animator->AddEventListener([this](const std::string& name) {
        if (name == "Hit") {
            m_animator->CrossFade("Idle", 0.1f);
        }
    });
    m_animator->Play("Attack");
    Frames(1, 3.0f);
    // The 3 s frame would also have passed "End", but the switch drops the old state's remaining
    // events. The rest of the frame isn't spent on Idle either, or its "Half" would show up.
    EXPECT_EQ(m_events, std::vector<std::string>{"Hit"});
    EXPECT_EQ(m_animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, RemovedListenersAreNotCalledEvenWithinTheSameEvent) {
    int laterCalls = 0;
    int later = 0;
    const int remover = m_animator->AddEventListener(
        [&](const std::string&) { m_animator->RemoveEventListener(later); });
    later = m_animator->AddEventListener([&](const std::string&) { ++laterCalls; });
    m_animator->Play("Attack");
    Frames(1, 0.5f);
    EXPECT_EQ(laterCalls, 0);
    m_animator->RemoveEventListener(remover);
    Frames(1, 0.5f);
    EXPECT_EQ(m_events, (std::vector<std::string>{"Hit", "End"}));
}

TEST_F(AnimatorTest, NewDescriptionStartsItsDefaultState) {
    std::string error;
    m_animator->SetDescription(*AnimationDescription::Read(
        R"({"format":"zandrel-anim","version":1,"default":"Carry","states":[
            {"name":"Carry","length":0.5}]})",
        "Pipe.anim", error));
    EXPECT_EQ(m_animator->CurrentStateName(), "Carry");
    EXPECT_FALSE(m_animator->HasState("Idle"));
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(m_animator->NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, EventsAddedAtRunTimeFireInTimeOrderAfterThoseAtTheSameTime) {
    std::string error;
    m_animator->SetDescription(*AnimationDescription::Read(
        R"({"format":"zandrel-anim","version":1,"default":"Idle","states":[
            {"name":"Idle","length":1,"loop":true},
            {"name":"Swing","length":2,"events":[{"time":0.5,"function":"Old"}]}]})",
        "Swing.anim", error));
    // Times are in seconds, not fractions of the length: 1 is the middle of this 2 s state. They
    // are added out of order on purpose.
    EXPECT_TRUE(m_animator->AddEvent("Swing", 2, "AtEnd"));
    EXPECT_TRUE(m_animator->AddEvent("Swing", 1, "AtHalf"));
    EXPECT_TRUE(m_animator->AddEvent("Swing", 0, "AtStart"));
    // A time beyond the length is accepted. The 3 s run below never get to 5, yet the event fires,
    // after "AtEnd": it counts as lying at the end of the state.
    EXPECT_TRUE(m_animator->AddEvent("Swing", 5, "PastTheEnd"));
    ASSERT_EQ(m_animator->Clips().size(), 2u);
    EXPECT_EQ(m_animator->Clips()[1].Events.size(), 5u);

    m_animator->Play("Swing");
    Frames(3, 1);
    EXPECT_EQ(m_events,
              (std::vector<std::string>{"AtStart", "Old", "AtHalf", "AtEnd", "PastTheEnd"}));
}

TEST_F(AnimatorTest, ClearedClipsFireNothingAndUnknownClipsAreRefused) {
    m_animator->ClearEvents("Attack");
    // Clips keep the order of the description, so index 3 is Attack.
    EXPECT_TRUE(m_animator->Clips()[3].Events.empty());
    m_animator->Play("Attack");
    Frames(4, 0.5f);
    EXPECT_TRUE(m_events.empty());

    TestSupport::LogCapture log;
    EXPECT_FALSE(m_animator->AddEvent("Jump", 0, "Up"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown state 'Jump'"));
}

TEST_F(AnimatorTest, ChangingEventsInsideAListenerEndsThatDispatch) {
    bool added = false;
    m_animator->AddEventListener([this, &added](const std::string& name) {
        // The flag lets the event be added once; without it the second run would add another
        // "Late" and break off again.
        if (name == "Hit" && !added) {
            added = m_animator->AddEvent("Attack", 0.75f, "Late");
        }
    });
    m_animator->Play("Attack");
    Frames(1, 1);
    // Changing the list ends the running dispatch, so neither the new "Late" at 0.75 nor "End" at
    // 1 fires in this frame, though its step of 1 s covers both.
    EXPECT_EQ(m_events, std::vector<std::string>{"Hit"});
    m_animator->Play("Attack");
    Frames(1, 1);
    // The second run finds the list unchanged and fires all three in time order: 0.5, 0.75, 1.
    EXPECT_EQ(m_events, (std::vector<std::string>{"Hit", "Hit", "Late", "End"}));
}

}  // namespace
}  // namespace Zandrel
