/*
 * Checks how a frame loop is paced: when it may wait for events, how long it sleeps after a frame
 * and how many steps it runs to catch up. The stillness cases feed Drawn a run of (changed,
 * events) pairs in order and read the verdict after the last one. The timing cases put separate
 * durations, in seconds, to one pacer.
 */
#include "app/desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Zandrel {
namespace {

constexpr double Sixtieth = 1.0 / 60;

// A run of drawn frames, each told as changed or not and with events or not.
struct StillCase {
    // Also ends the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::vector<std::pair<bool, bool>> frames;
    bool still;
};

void PrintTo(const StillCase& c, std::ostream* out) {
    *out << c.name;
}

class FramePacerStillTest : public ::testing::TestWithParam<StillCase> {};

// times must not be negative: the cast to size_t would turn -1 into an enormous count.
std::vector<std::pair<bool, bool>> Repeat(std::pair<bool, bool> frame, int times) {
    return std::vector<std::pair<bool, bool>>(static_cast<size_t>(times), frame);
}

std::vector<std::pair<bool, bool>> Then(std::vector<std::pair<bool, bool>> first,
                                        std::pair<bool, bool> last) {
    first.push_back(last);
    return first;
}

TEST_P(FramePacerStillTest, WaitsForEventsOnlyOnceThePictureHasStoodStill) {
    FramePacer pacer(Sixtieth);
    for (auto [changed, events] : GetParam().frames) {
        pacer.Drawn(changed, events);
    }
    EXPECT_EQ(pacer.Still(), GetParam().still);
    EXPECT_EQ(pacer.EventWaitMilliseconds(),
              GetParam().still ? FramePacer::StillWaitMilliseconds : 0);
}

const int Enough = FramePacer::StillAfterFrames;

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerStillTest,
    ::testing::Values(StillCase{"NoFrameYet", {}, false},
                      StillCase{"OneFrameShortOfStill", Repeat({false, false}, Enough - 1), false},
                      StillCase{"StillFrames", Repeat({false, false}, Enough), true},
                      StillCase{"AMovingPicture", Repeat({true, false}, Enough * 2), false},
                      StillCase{"StillButForEvents", Repeat({false, true}, Enough * 2), false},
                      StillCase{"StillThenAChange",
                                Then(Repeat({false, false}, Enough * 2), {true, false}), false},
                      StillCase{"StillThenAnEvent",
                                Then(Repeat({false, false}, Enough * 2), {false, true}), false}),
    [](const ::testing::TestParamInfo<StillCase>& info) { return info.param.name; });

TEST(FramePacerTest, SleepsTheRestOfTheFrameAndCatchesUpInSteps) {
    FramePacer pacer(Sixtieth);
    struct Case {
        double took;
        int sleep;
    };
    // The sleep is the unused part of the frame cut to whole milliseconds: 16.67 - 5 leaves 11.67,
    // so 11. An overlong frame gives 0, not a negative sleep.
    for (Case c : {Case{0, 16}, Case{0.005, 11}, Case{Sixtieth, 0}, Case{0.05, 0}}) {
        EXPECT_EQ(pacer.SleepMilliseconds(c.took), c.sleep) << c.took;
    }
    struct Steps {
        double elapsed;
        int steps;
    };
    // No elapsed time still gives one step, 0.25 s gives 0.25 * 60 = 15, and 30 s is held to 60
    // steps.
    for (Steps c :
         {Steps{0, 1}, Steps{Sixtieth, 1}, Steps{0.25, 15}, Steps{1, 60}, Steps{30, 60}}) {
        EXPECT_EQ(pacer.StepsFor(c.elapsed), c.steps) << c.elapsed;
    }
}

}  // namespace
}  // namespace Zandrel
