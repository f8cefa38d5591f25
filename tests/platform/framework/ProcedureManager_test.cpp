/*
 * Checks the order in which ProcedureManager calls the hooks of its procedures when they are
 * added, started, updated, changed and shut down. The fixture adds First, Second and Third in that
 * order, and they all write to one shared log. A test sets a callback on a procedure to ask for a
 * change from inside a hook, then compares the log. TakeLog empties it, so that the next
 * comparison holds only what happened since.
 */
#include "platform/framework/ProcedureManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Format.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using Strings = std::vector<std::string>;

// Writes "Name.Hook" for every hook; a test sets what a hook does next.
class RecordingProcedure : public ProcedureBase {
public:
    RecordingProcedure(Strings& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    // Called after the hook has been logged, so the hook stands in the log before anything a
    // change sets off. Left empty, it does nothing.
    std::function<void(RecordingProcedure&)> AfterEnter;
    std::function<void(RecordingProcedure&)> AfterUpdate;

    // Lets a test or a callback ask for a change on a given procedure.
    template <typename T>
    void Change() {
        ChangeState<T>();
    }

protected:
    void OnInit() override { Record("OnInit"); }
    void OnEnter() override {
        Record("OnEnter");
        if (AfterEnter) {
            AfterEnter(*this);
        }
    }
    void OnUpdate(float elapse, float real) override {
        // Both times are logged, so mixing up the two would show.
        Record(Format("OnUpdate({0},{1})", elapse, real));
        if (AfterUpdate) {
            AfterUpdate(*this);
        }
    }
    void OnLeave(bool isShutdown) override { Record(isShutdown ? "OnLeave(shutdown)" : "OnLeave"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const std::string& hook) { m_log.push_back(m_name + "." + hook); }

    Strings& m_log;
    std::string m_name;
};

// Distinct types: procedures are found by their type.
struct First : RecordingProcedure {
    explicit First(Strings& log) : RecordingProcedure(log, "First") {}
};
struct Second : RecordingProcedure {
    explicit Second(Strings& log) : RecordingProcedure(log, "Second") {}
};
struct Third : RecordingProcedure {
    explicit Third(Strings& log) : RecordingProcedure(log, "Third") {}
};
// A valid type that the fixture never hands to the manager, for lookups that must fail.
struct NeverAdded : RecordingProcedure {
    explicit NeverAdded(Strings& log) : RecordingProcedure(log, "NeverAdded") {}
};

class ProcedureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager->AddProcedure(std::make_unique<First>(log));
        manager->AddProcedure(std::make_unique<Second>(log));
        manager->AddProcedure(std::make_unique<Third>(log));
        // The manager owns the procedures, so these pointers are good only until it is reset.
        first = manager->GetProcedure<First>();
        second = manager->GetProcedure<Second>();
    }

    // Moves the entries out and leaves the same vector empty; the procedures hold a reference to
    // it and go on writing there.
    Strings TakeLog() { return std::exchange(log, {}); }

    // Declared before the manager and so destroyed after it, because the procedures still log
    // OnDestroy when the manager goes.
    Strings log;
    std::unique_ptr<ProcedureManager> manager = std::make_unique<ProcedureManager>();
    First* first = nullptr;
    Second* second = nullptr;
};

TEST_F(ProcedureManagerTest, InitsOnAddAndEntersOnStart) {
    EXPECT_EQ(TakeLog(), (Strings{"First.OnInit", "Second.OnInit", "Third.OnInit"}));
    EXPECT_EQ(manager->CurrentProcedure(), nullptr);
    manager->Update(0.1f, 0.1f);
    EXPECT_TRUE(log.empty()) << "nothing runs before the start";

    manager->StartProcedure<Second>();
    EXPECT_EQ(manager->CurrentProcedure(), second);
    manager->Update(0.5f, 1.0f);
    EXPECT_EQ(TakeLog(), (Strings{"Second.OnEnter", "Second.OnUpdate(0.5,1)"}));
}

TEST_F(ProcedureManagerTest, AChangeAskedInAnUpdateFollowsThatUpdate) {
    manager->StartProcedure<First>();
    first->AfterUpdate = [](RecordingProcedure& self) { self.Change<Second>(); };
    second->AfterEnter = [this](RecordingProcedure&) {
        // Asked from within OnEnter: the manager must have switched to Second before entering it,
        // not afterwards.
        log.push_back(Format("current is Second: {0}", manager->CurrentProcedure() == second));
    };
    TakeLog();

    manager->Update(0.1f, 0.1f);
    // The update finishes first, then come the leave and the enter. Second gets no update in the
    // same call; its first one waits for the next Update.
    EXPECT_EQ(TakeLog(), (Strings{"First.OnUpdate(0.1,0.1)", "First.OnLeave", "Second.OnEnter",
                                  "current is Second: True"}));
    manager->Update(0.1f, 0.1f);
    EXPECT_EQ(TakeLog(), Strings{"Second.OnUpdate(0.1,0.1)"});
}

TEST_F(ProcedureManagerTest, AChangeAskedOnEntryChainsAtOnce) {
    first->AfterEnter = [](RecordingProcedure& self) { self.Change<Second>(); };
    second->AfterEnter = [](RecordingProcedure& self) { self.Change<Third>(); };
    TakeLog();
    manager->StartProcedure<First>();
    // StartProcedure alone runs the whole chain, with no Update in between, and each procedure is
    // left before the next is entered.
    EXPECT_EQ(TakeLog(), (Strings{"First.OnEnter", "First.OnLeave", "Second.OnEnter",
                                  "Second.OnLeave", "Third.OnEnter"}));
    EXPECT_EQ(manager->CurrentProcedure(), manager->GetProcedure<Third>());
}

TEST_F(ProcedureManagerTest, AChangeAskedOutsideAHookHappensAtOnce) {
    manager->StartProcedure<First>();
    TakeLog();
    // No hook is running, so there is nothing to wait for and the change is complete when the call
    // returns.
    first->Change<Second>();
    EXPECT_EQ(TakeLog(), (Strings{"First.OnLeave", "Second.OnEnter"}));
}

TEST_F(ProcedureManagerTest, MistakesAreLoggedAndChangeNothing) {
    manager->StartProcedure<First>();
    TakeLog();
    TestSupport::LogCapture capture;

    // Three mistakes follow, each expected to log one error: a change to a type never added, a
    // second start, and a second First. Asking GetProcedure for an unknown type is no mistake and
    // just gives null.
    first->Change<NeverAdded>();
    EXPECT_EQ(manager->CurrentProcedure(), first);
    manager->StartProcedure<Second>();
    EXPECT_EQ(manager->CurrentProcedure(), first);
    manager->AddProcedure(std::make_unique<First>(log));
    EXPECT_EQ(manager->GetProcedure<NeverAdded>(), nullptr);

    // Empty also means that the refused second First was never initialised.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.Messages(LogLevel::Error).size(), 3u);
}

TEST_F(ProcedureManagerTest, ShutdownLeavesTheCurrentThenDestroysAllInOrder) {
    manager->StartProcedure<Second>();
    TakeLog();
    manager.reset();
    // Only the current procedure is left, with the shutdown flag set; then all are destroyed in
    // the order they were added, not in reverse.
    EXPECT_EQ(TakeLog(), (Strings{"Second.OnLeave(shutdown)", "First.OnDestroy", "Second.OnDestroy",
                                  "Third.OnDestroy"}));
}

}  // namespace
}  // namespace Zandrel
