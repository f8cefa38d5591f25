/*
 * Checks what a touch calls when a handler adds or removes handlers while Invoke is going through
 * them. Each handler appends its letter to one string, so the order of a whole touch is compared
 * as text. The list is invoked twice per case, because an added handler or one that removed itself
 * shows its effect only on the second touch.
 */
#include "player/ShouldFeedbackEnter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zandrel {
namespace {

// Three handlers, A, B and C; the first of them to run does the case's change to the list
// the first time it runs.
enum class Change { None, RemoveSelf, RemoveNext, AddOne };

struct InvokeCase {
    const char* Name;
    Change FirstDoes;
    // Calls of the first and then the second touch, by handler name.
    std::string FirstTouch;
    std::string SecondTouch;
};

class ShouldFeedbackEnterTest : public testing::TestWithParam<InvokeCase> {};

TEST_P(ShouldFeedbackEnterTest, ChangesDuringATouchApplyAsTheyAreMade) {
    const InvokeCase& c = GetParam();
    ShouldFeedbackEnter handlers;
    std::string calls;
    std::vector<int> ids;
    bool changed = false;
    ids.push_back(handlers.Add([&](IShouldFeedback*) {
        calls += 'A';
        // Limits the change to the first touch; otherwise the second touch would make it again.
        if (changed) {
            return;
        }
        changed = true;
        switch (c.FirstDoes) {
            case Change::RemoveSelf:
                // The ids are captured by reference and filled after Add returns, so they are read
                // here only once Invoke runs.
                handlers.Remove(ids[0]);
                break;
            case Change::RemoveNext:
                handlers.Remove(ids[1]);
                break;
            case Change::AddOne:
                handlers.Add([&](IShouldFeedback*) { calls += 'D'; });
                break;
            case Change::None:
                break;
        }
    }));
    ids.push_back(handlers.Add([&](IShouldFeedback*) { calls += 'B'; }));
    ids.push_back(handlers.Add([&](IShouldFeedback*) { calls += 'C'; }));

    // The handlers ignore their argument, so null will do. With RemoveNext, A takes B out before
    // its turn, which gives "AC" on both touches.
    handlers.Invoke(nullptr);
    EXPECT_EQ(calls, c.FirstTouch);
    calls.clear();
    handlers.Invoke(nullptr);
    EXPECT_EQ(calls, c.SecondTouch);
    EXPECT_FALSE(handlers.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShouldFeedbackEnterTest,
    testing::Values(InvokeCase{"NoChange", Change::None, "ABC", "ABC"},
                    InvokeCase{"HandlerRemovesItself", Change::RemoveSelf, "ABC", "BC"},
                    InvokeCase{"HandlerRemovesOneStillToCome", Change::RemoveNext, "AC", "AC"},
                    InvokeCase{"HandlerAddsOneForTheNextTouch", Change::AddOne, "ABC", "ABCD"}),
    [](const testing::TestParamInfo<InvokeCase>& info) { return std::string(info.param.Name); });

TEST(ShouldFeedbackEnterEmptyTest, IsEmptyOnceEveryHandlerIsRemoved) {
    ShouldFeedbackEnter handlers;
    const int id = handlers.Add([](IShouldFeedback*) {});
    EXPECT_FALSE(handlers.Empty());
    handlers.Remove(id);
    EXPECT_TRUE(handlers.Empty());
}

}  // namespace
}  // namespace Zandrel
