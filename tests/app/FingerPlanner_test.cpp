#include "app/FingerPlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Zandrel {

// The lane the planner's search chooses, and the first of the lanes worth most by the worth of
// each in turn, from the same items and lane chosen last.
class FingerPlannerProbe {
public:
    static std::pair<float, float> Choices(FingerPlanner& planner,
                                           const std::vector<TrackItem>& items,
                                           const RunnerView& runner) {
        const float last = planner.m_lane;
        planner.Plan(items, runner);
        planner.m_lane = last;
        const float chosen = planner.ChooseLane(runner);
        float best = runner.Target;
        float bestScore = -std::numeric_limits<float>::infinity();
        for (int i = 0; i < planner.m_count; ++i) {
            const float score = planner.Score(runner, planner.LaneAt(i));
            if (score > bestScore) {
                bestScore = score;
                best = planner.LaneAt(i);
            }
        }
        return {chosen, best};
    }
};

namespace {

// Items as the survey sees the shipped ones: their collider's half width and half depth.
TrackItem Item(ItemRole role, float distance, float lateral, float halfWidth, float halfDepth,
               float worth = 0) {
    TrackItem item;
    item.Role = role;
    item.Worth = worth;
    item.Distance = distance;
    item.Lateral = lateral;
    item.HalfWidth = halfWidth;
    item.HalfDepth = halfDepth;
    return item;
}

TrackItem Bubble(float distance, float lateral) {
    return Item(ItemRole::Gain, distance, lateral, 0.45f, 0.45f, 1);
}
TrackItem Tube(float distance, float lateral) {
    return Item(ItemRole::Gain, distance, lateral, 0.35f, 0.35f, 3);
}
TrackItem Money(float distance, float lateral) {
    return Item(ItemRole::Gold, distance, lateral, 0.4f, 0.05f, 10);
}
// Worth so much that neighbouring lanes round to the same worth.
TrackItem RichGold(float distance, float lateral) {
    return Item(ItemRole::Gold, distance, lateral, 0.4f, 0.05f, 2e6f);
}
TrackItem Barrier(float distance, float lateral) {
    return Item(ItemRole::Harm, distance, lateral, 0.9f, 0.25f, 6);
}
TrackItem FireFence(float distance, float lateral) {
    return Item(ItemRole::Harm, distance, lateral, 1, 0.15f, 4);
}
TrackItem IronFence(float distance, float lateral) {
    return Item(ItemRole::BodyHarm, distance, lateral, 1.1f, 0.1f, 6);
}
TrackItem Pricks(float distance, float lateral) {
    return Item(ItemRole::BodyHarm, distance, lateral, 0.8f, 0.8f, 2);
}
TrackItem Magma(float distance, float lateral) {
    return Item(ItemRole::Harm, distance, lateral, 1.2f, 2, 2);
}
TrackItem Fan(float distance, float lateral) {
    return Item(ItemRole::NeedsBubble, distance, lateral, 0.9f, 0.9f);
}
TrackItem Spring(float distance, float lateral) {
    return Item(ItemRole::NeedsBody, distance, lateral, 0.7f, 0.7f);
}
// Dialog boxes span a 6 m track.
TrackItem Dialog(ItemRole role, float distance) {
    return Item(role, distance, 0, 3, 0.075f);
}

// The character at distance 10 in the middle of a 6 m track, with room for 9 more energy.
RunnerView Runner() {
    RunnerView runner;
    runner.Distance = 10;
    runner.SideLimit = 2.5f;
    runner.Radius = 0.5f;
    runner.EnergyRoom = 9;
    return runner;
}

struct LaneCase {
    const char* name;
    std::vector<TrackItem> items;
    float low;
    float high;
    float lateral = 0;
    float energyRoom = 9;
};

void PrintTo(const LaneCase& c, std::ostream* out) {
    *out << c.name;
}

class FingerPlannerLaneTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(FingerPlannerLaneTest, SteersToTheLaneWorthMostAndClearOfHarm) {
    RunnerView runner = Runner();
    runner.Lateral = runner.Target = GetParam().lateral;
    runner.EnergyRoom = GetParam().energyRoom;
    FingerPlanner planner;
    const FingerMove move = planner.Plan(GetParam().items, runner);
    EXPECT_TRUE(move.Down);
    EXPECT_GE(move.Lane, GetParam().low - 1e-3f);
    EXPECT_LE(move.Lane, GetParam().high + 1e-3f);
}

const LaneCase LaneCases[] = {
    {"NothingAheadKeepsTheLane", {}, 0, 0},
    // The nearest lane whose reach takes them in: 0.45 + 0.5 less a margin of 0.1.
    {"BubblesOnTheRight", {Bubble(15, 1.5f), Bubble(17, 1.5f)}, 0.64f, 0.7f},
    {"ATubeOutweighsABubble", {Bubble(15, 1.5f), Tube(15, -1.5f)}, -2.25f, -0.75f},
    {"AtTheTopMoneyOutweighsBubbles", {Bubble(15, 1.5f), Money(15, -1.5f)}, -2.3f, -0.7f, 0, 0},
    // Clear of its reach, 0.9 + 0.5 + a margin, and half a metre more where there is room.
    {"ABarrierIsPassedWellClear", {Barrier(15, 0.4f)}, -1.56f, -1.53f},
    // The same on the other side: its middle 0.4 + 1.43 + 0.5 away.
    {"ABarrierOnTheLeftIsPassedWellClearOnTheRight", {Barrier(15, -0.4f)}, 1.53f, 1.56f},
    // A way 1.2 m wide for a character 1 m wide: the middle.
    {"ThroughTheMiddleOfAPair", {Barrier(15, -1.5f), Barrier(15, 1.5f)}, -0.02f, 0.02f},
    {"APairOutweighsTheTubeBeside",
     {Barrier(15, -1.5f), Barrier(15, 1.5f), Tube(16, 1.5f)},
     -0.06f,
     0.06f},
    // Every way costs: through the middle of one fence, not between two.
    {"ARowWithNoWayThroughIsCrossedWhereItCostsLeast",
     {FireFence(15, -2), FireFence(15, 0), FireFence(15, 2)},
     -0.05f,
     0.05f},
    // Right of it the bubbles are worth more, but the way there runs through it.
    {"NoSweepThroughWhatIsClose", {Barrier(12, 0.5f), Bubble(20, 2)}, -2.5f, -1.3f, -1.5f},
    {"WhatIsFarEnoughMayBeSteeredRound", {Barrier(16, 0), Bubble(20, 2)}, 1.9f, 2, -1.5f},
    // Already in the middle one, it does not step into the next for what lies beyond.
    {"WhatItTouchesItDoesNotLeaveForTheNext",
     {Magma(10, -2.4f), Magma(10, 0), Magma(10, 2.4f), Bubble(17, 2.4f)},
     -0.67f,
     0.67f},
    // Far ahead it may still be steered round; beside it, the way out is sure to touch.
    {"ALaterHarmWaitsForANearerToPass",
     {Magma(10, 1.5f), Barrier(23, -1.5f)},
     -0.8f,
     -0.7f,
     -0.74f},
    {"ItemsBehindAreLeft", {Bubble(8, 1.5f), Tube(7, -1.5f)}, 0, 0},
    {"ItemsPastTheLookAheadWait", {Tube(30, 1.5f)}, 0, 0},
    // It lifts the finger for these instead.
    {"WhatHurtsOnlyTheBodyIsNotSteeredRound", {IronFence(15, 0), Pricks(17, 0)}, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Tracks, FingerPlannerLaneTest, ::testing::ValuesIn(LaneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FingerPlannerTest, TakenItemsAreLeft) {
    TrackItem tube = Tube(15, 1.5f);
    tube.Live = false;
    FingerPlanner planner;
    EXPECT_EQ(planner.Plan({tube}, Runner()).Lane, 0);
}

TEST(FingerPlannerTest, ItemsPassedOverWithTheBoxAmongThemPlanAsAllOfThem) {
    // The release box and a tube lie behind the character; the bubble ahead needs no steering,
    // so the finger stays up as the box asked.
    const std::vector<TrackItem> items = {Dialog(ItemRole::Release, 4), Tube(6, -1), Bubble(15, 0)};
    FingerPlanner all;
    const FingerMove expected = all.Plan(items, Runner());
    ASSERT_FALSE(expected.Down);
    FingerPlanner passing;
    const FingerMove move = passing.Plan(items, Runner(), 2, false);
    EXPECT_EQ(move.Down, expected.Down);
    EXPECT_EQ(move.Lane, expected.Lane);
}

TEST(FingerPlannerTest, OfTwoLanesEquallyNearTheLastTheFirstIsTaken) {
    RunnerView runner = Runner();
    runner.Target = 0.01f;
    FingerPlanner planner;
    // Lifted for the fan: the lane chosen stays where the target is, between the lanes 0 and 0.02.
    ASSERT_FALSE(planner.Plan({Fan(11, 0)}, runner).Down);
    EXPECT_EQ(planner.Plan({}, runner).Lane, 0);
}

TEST(FingerPlannerTest, FromASideLaneTheMiddleOfAPairAheadIsFound) {
    RunnerView runner = Runner();
    runner.Lateral = runner.Target = -0.44f;
    FingerPlanner planner;
    // Lifted for the fan: the lane chosen last is where the target is.
    ASSERT_FALSE(planner.Plan({Fan(11, 0)}, runner).Down);
    const FingerMove move = planner.Plan(
        {Bubble(12, 0), Bubble(14, 0), Bubble(16, 0), Barrier(23.9f, -1.5f), Barrier(23.9f, 1.5f)},
        runner);
    EXPECT_TRUE(move.Down);
    // The clearance of the pair grows towards the middle on one side and shrinks on the other.
    EXPECT_NEAR(move.Lane, 0, 1e-3f);
}

// Crowded stretches at random: pick-ups, gold, what hurts near and far, with the character and
// the lane chosen last anywhere.
TEST(FingerPlannerTest, TheSearchFindsTheFirstOfTheLanesWorthMost) {
    using Make = TrackItem (*)(float, float);
    const Make kinds[] = {Bubble, RichGold, Barrier, FireFence, Magma};
    std::mt19937 random(7);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    for (int layout = 0; layout < 3000; ++layout) {
        RunnerView runner = Runner();
        runner.SideLimit = uniform(0.5f, 3);
        runner.Lateral = uniform(-runner.SideLimit, runner.SideLimit);
        runner.Target = uniform(-runner.SideLimit, runner.SideLimit);
        FingerPlanner planner;
        // Lifted for the fan, the lane chosen last is where the target is.
        RunnerView lifted = runner;
        lifted.Target = uniform(-runner.SideLimit, runner.SideLimit);
        ASSERT_FALSE(planner.Plan({Fan(11, lifted.Lateral)}, lifted).Down);
        std::vector<TrackItem> items;
        const int count = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < count; ++i) {
            const float distance = uniform(9, 24);
            const float lateral = uniform(-3, 3);
            items.push_back(
                kinds[std::uniform_int_distribution<size_t>(0, 4)(random)](distance, lateral));
        }
        std::sort(items.begin(), items.end(),
                  [](const TrackItem& a, const TrackItem& b) { return a.Distance < b.Distance; });
        const auto [chosen, best] = FingerPlannerProbe::Choices(planner, items, runner);
        ASSERT_EQ(chosen, best) << "layout " << layout;
    }
}

// The character at distance 10 in the middle lane.
struct FormCase {
    const char* name;
    std::vector<TrackItem> items;
    bool down;
};

void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.name;
}

class FingerPlannerFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FingerPlannerFormTest, HoldsOrLiftsForTheFormTheItemsAheadNeed) {
    const RunnerView runner = Runner();
    FingerPlanner planner;
    const FingerMove move = planner.Plan(GetParam().items, runner);
    EXPECT_EQ(move.Down, GetParam().down);
    if (!move.Down) {
        EXPECT_EQ(move.Lane, runner.Target) << "a lifted finger leaves the target where it is";
    }
}

const FormCase FormCases[] = {
    {"NothingAheadHolds", {}, true},
    // Contact can begin 1.5 m on: 0.1 + 0.5 short of the fence's middle.
    {"IronFenceJustAhead", {IronFence(12.1f, 0)}, false},
    {"PricksJustAhead", {Pricks(12.5f, 0.5f)}, false},
    {"IronFenceStillBeingPassed", {IronFence(9.7f, 0)}, false},
    {"IronFenceFurtherAhead", {IronFence(14, 0)}, true},
    {"IronFenceInAnotherLane", {IronFence(12, 2)}, true},
    {"IronFencePassed", {IronFence(9, 0)}, true},
    {"BarrierHurtsEitherForm", {Barrier(12, 0)}, true},
    {"AFanWorksOnBubbles", {Fan(12, 0)}, false},
    {"ASpringWorksOnTheBody", {Spring(12, 0)}, true},
    {"TheNearestOfTwoDecides", {Spring(12, 0), IronFence(12.5f, 0)}, true},
    {"AReleaseBoxLifts", {Dialog(ItemRole::Release, 11)}, false},
    {"ABoxNotYetReachedAsksNothing", {Dialog(ItemRole::Release, 13)}, true},
    {"AHoldBoxAfterAReleaseHolds", {Dialog(ItemRole::Release, 4), Dialog(ItemRole::Hold, 9)}, true},
    {"LetGoTheFingerStaysUp", {Dialog(ItemRole::Release, 4), Bubble(15, 0)}, false},
    // Asked to let go, it still comes down to steer clear of harm.
    {"LetGoItComesDownToSteerClear", {Dialog(ItemRole::Release, 4), Barrier(16, 0)}, true},
    {"LetGoASpringBringsItDown", {Dialog(ItemRole::Release, 4), Spring(12, 0)}, true},
};

INSTANTIATE_TEST_SUITE_P(Tracks, FingerPlannerFormTest, ::testing::ValuesIn(FormCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
