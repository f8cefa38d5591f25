/*
 * Checks the order of state callbacks in the KvFSM state machine, and what it keeps or forgets.
 * Recording states append each callback to a list on their shared owner, so a test compares one
 * sequence across all states. States are added first, which runs their OnInit; LaunchWithState
 * then serves both for the first start and for later changes. Events, stored data and shutdown are
 * tested on the same fixture, with warnings read from a log capture.
 */
#include "core/KvFSM.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace Zandrel::Kv::Fsm {
namespace {

// None comes first and so has the value 0; it is the current key as long as no launch has
// succeeded. No state is added under it.
enum class Key { None, Idle, Move, Jump };

// Supplies the key names that appear in the machine's warnings. The switch has no default, so
// compilers can warn when a new key is not handled.
const char* EnumName(Key key) {
    switch (key) {
        case Key::None:
            return "None";
        case Key::Idle:
            return "Idle";
        case Key::Move:
            return "Move";
        case Key::Jump:
            return "Jump";
    }
    return "?";
}

struct Owner {
    std::vector<std::string> calls;
};

using Machine = KvFSM<Owner, Key>;

// Records every callback on the owner as "<name>.<callback>".
class RecordingState : public KvFSMState<Owner, Key> {
public:
    explicit RecordingState(std::string name) : m_name(std::move(name)) {}

    void OnInit(Owner* owner, Fsm&) override { owner->calls.push_back(m_name + ".Init"); }
    void OnEnter(Owner* owner, Fsm& fsm) override {
        owner->calls.push_back(m_name + ".Enter");
        if (m_changeOnEnter) {
            Key next = *m_changeOnEnter;
            // Cleared before the change, so that a change leading back into this state does not
            // ask for another one and recurse without end.
            m_changeOnEnter.reset();
            ChangeState(fsm, next);
            // Written only after the nested change has returned, which makes the nesting visible
            // in the list.
            owner->calls.push_back(m_name + ".EnterReturned");
        }
    }
    void OnUpdate(Owner* owner, Fsm&, float dt) override {
        // Writes the time step in whole tenths: 0.3 is recorded as "Update3".
        owner->calls.push_back(m_name + ".Update" + std::to_string(static_cast<int>(dt * 10)));
    }
    void OnExit(Owner* owner, Fsm&, bool isShutdown) override {
        owner->calls.push_back(m_name + (isShutdown ? ".ExitShutdown" : ".Exit"));
    }
    void OnDestroy(Owner* owner, Fsm& fsm) override {
        owner->calls.push_back(m_name + ".Destroy");
        // The only callback here that also runs the base version; the others replace it.
        KvFSMState::OnDestroy(owner, fsm);
    }

    // Arms a single change for the next entry. A state that has already been entered is not
    // affected until it is entered again.
    void ChangeOnEnter(Key key) { m_changeOnEnter = key; }
    using KvFSMState::EventHandlers;
    using KvFSMState::SubscribeEvent;
    using KvFSMState::UnsubscribeEvent;

private:
    std::string m_name;
    std::optional<Key> m_changeOnEnter;
};

class KvFSMTest : public ::testing::Test {
protected:
    // Returns the new state even if the machine refused it. The shared pointer also keeps a state
    // usable after the machine has let go of it.
    std::shared_ptr<RecordingState> Add(Key key, const std::string& name) {
        auto state = std::make_shared<RecordingState>(name);
        fsm.AddState(key, state);
        return state;
    }

    Owner owner;
    // Holds a pointer to `owner`, which is declared first and so outlives it.
    Machine fsm{&owner};
    Zandrel::TestSupport::LogCapture log;
};

TEST_F(KvFSMTest, AddingAKeyTwiceWarnsAndKeepsTheFirstState) {
    auto first = Add(Key::Idle, "A");
    auto second = Add(Key::Idle, "B");

    ASSERT_EQ(fsm.States().size(), 1u);
    EXPECT_EQ(fsm.States()[0].second.get(), first.get());
    // "B.Init" is missing: a refused state is not initialised.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A.Init"}));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"State <color=#F8F868>Idle</color> is already exist!!"}));
}

TEST_F(KvFSMTest, LaunchWithAnUnknownKeyWarnsAndLeavesNoCurrentState) {
    Add(Key::Idle, "A");
    fsm.LaunchWithState(Key::Move);
    // Updating with no current state must do nothing.
    fsm.Update(0.1f);

    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_EQ(fsm.CurrentStateKey(), Key::None);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A.Init"}));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"State <color=#F8F868>Move</color> Not Exist!!"}));
}

TEST_F(KvFSMTest, ChangeExitsTheOldStateThenEntersTheNew) {
    auto a = Add(Key::Idle, "A");
    auto b = Add(Key::Move, "B");
    fsm.LaunchWithState(Key::Idle);
    // The first launch leaves no previous state behind.
    EXPECT_EQ(fsm.LastState(), nullptr);
    fsm.Update(0.2f);
    fsm.FireEvent(nullptr, 0);  // no handlers: nothing happens

    a->ChangeOnEnter(Key::Move);  // only takes effect on A's next entry
    // Drops the entries from the set-up and the first launch, so only the change itself is
    // compared.
    owner.calls.clear();
    fsm.LaunchWithState(Key::Move);

    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A.Exit", "B.Enter"}));
    EXPECT_EQ(fsm.LastState(), a.get());
    EXPECT_EQ(fsm.CurrentState(), b.get());
    EXPECT_EQ(fsm.CurrentStateKey(), Key::Move);
}

TEST_F(KvFSMTest, ChangeToTheCurrentKeyReentersTheState) {
    auto a = Add(Key::Idle, "A");
    fsm.LaunchWithState(Key::Idle);
    owner.calls.clear();
    fsm.LaunchWithState(Key::Idle);

    // The current key is not treated as a no-op: the state is left and entered again, and becomes
    // its own last state.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A.Exit", "A.Enter"}));
    EXPECT_EQ(fsm.LastState(), a.get());
    EXPECT_EQ(fsm.CurrentState(), a.get());
}

TEST_F(KvFSMTest, ChangeFromInsideOnEnterRunsToCompletionFirst) {
    auto a = Add(Key::Idle, "A");
    auto b = Add(Key::Move, "B");
    a->ChangeOnEnter(Key::Move);
    fsm.LaunchWithState(Key::Idle);

    // Launching A enters it, and its OnEnter asks for B. A is left and B entered before that
    // OnEnter returns, so "A.EnterReturned" comes last. The outer launch must not overwrite the
    // current state when it resumes.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A.Init", "B.Init", "A.Enter", "A.Exit",
                                                     "B.Enter", "A.EnterReturned"}));
    EXPECT_EQ(fsm.CurrentState(), b.get());
    EXPECT_EQ(fsm.LastState(), a.get());
}

TEST_F(KvFSMTest, EventsReachOnlyTheCurrentStateInSubscriptionOrder) {
    auto a = Add(Key::Idle, "A");
    auto b = Add(Key::Move, "B");
    std::vector<std::string> heard;
    auto first = MakeFSMEventHandler<Owner, Key>([&](Machine&, void*, const std::any& data) {
        // any_cast throws on any other type, so event 7 has to carry a std::string.
        heard.push_back(std::any_cast<std::string>(data) + "1");
    });
    auto second = MakeFSMEventHandler<Owner, Key>([&](Machine&, void*, const std::any& data) {
        heard.push_back(std::any_cast<std::string>(data) + "2");
    });
    a->SubscribeEvent(7, first);
    a->SubscribeEvent(7, second);
    // B shares a handler with A. If states other than the current one were reached, "x1" would be
    // heard twice.
    b->SubscribeEvent(7, first);

    // Lost and not queued: "before" does not turn up after the launch.
    fsm.FireEvent(nullptr, 7, std::string("before"));  // no current state yet
    fsm.LaunchWithState(Key::Idle);
    fsm.FireEvent(nullptr, 7, std::string("x"));
    fsm.FireEvent(nullptr, 8, std::string("unsubscribed id"));

    EXPECT_EQ(heard, (std::vector<std::string>{"x1", "x2"}));
}

TEST_F(KvFSMTest, UnsubscribeRemovesTheLastOccurrenceAndKeepsTheEntry) {
    auto a = Add(Key::Idle, "A");
    int calls = 0;
    auto handler =
        MakeFSMEventHandler<Owner, Key>([&](Machine&, void*, const std::any&) { ++calls; });
    // Subscribing the same handler twice gives two entries, and each unsubscribe takes off one:
    // two, then one, then none.
    a->SubscribeEvent(3, handler);
    a->SubscribeEvent(3, handler);
    a->UnsubscribeEvent(3, handler);
    a->UnsubscribeEvent(99, handler);  // an id with no entry is ignored
    fsm.LaunchWithState(Key::Idle);
    fsm.FireEvent(nullptr, 3);
    EXPECT_EQ(calls, 1);

    a->UnsubscribeEvent(3, handler);
    fsm.FireEvent(nullptr, 3);
    EXPECT_EQ(calls, 1);
    // The id stays in the map with an empty list, so a present id does not prove that anyone is
    // listening.
    ASSERT_EQ(a->EventHandlers().count(3), 1u);
    EXPECT_TRUE(a->EventHandlers().at(3).empty());
}

TEST_F(KvFSMTest, DataKeepsTheLastValueAndIsEmptyWhenNeverSet) {
    EXPECT_FALSE(fsm.GetData("missing").has_value());
    fsm.SetData("reason", 1);
    // A later value replaces the earlier one even when its type differs; the cast below would
    // throw if the int were still there.
    fsm.SetData("reason", std::string("fell"));
    EXPECT_EQ(std::any_cast<std::string>(fsm.GetData("reason")), "fell");
}

TEST_F(KvFSMTest, ShutdownExitsThenDestroysAndForgetsStatesButKeepsTheCurrentKey) {
    auto a = Add(Key::Idle, "A");
    auto b = Add(Key::Move, "B");
    int calls = 0;
    a->SubscribeEvent(
        1, MakeFSMEventHandler<Owner, Key>([&](Machine&, void*, const std::any&) { ++calls; }));
    fsm.SetData("k", 5);
    fsm.LaunchWithState(Key::Idle);
    owner.calls.clear();

    fsm.Shutdown();

    // Only the current state is exited, with the shutdown flag set. Then every state is destroyed,
    // in the order they were added.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A.ExitShutdown", "A.Destroy", "B.Destroy"}));
    EXPECT_TRUE(fsm.States().empty());
    EXPECT_FALSE(fsm.GetData("k").has_value());
    EXPECT_EQ(fsm.CurrentStateKey(), Key::Idle);
    // Key and state pointer survive the shutdown, so they do not show whether the machine is still
    // in use.
    EXPECT_EQ(fsm.CurrentState(), a.get());
    EXPECT_TRUE(a->EventHandlers().empty());

    // The last state still updates; a change only warns, since nothing is registered any more.
    owner.calls.clear();
    fsm.Update(0.3f);
    // A's handlers were cleared by the shutdown, so `calls` stays 0 although A is still the
    // current state.
    fsm.FireEvent(nullptr, 1);
    fsm.LaunchWithState(Key::Move);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A.Update3"}));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "State <color=#F8F868>Move</color> Not Exist!!"));
}

}  // namespace
}  // namespace Zandrel::Kv::Fsm
