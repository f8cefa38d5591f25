/*
 * Checks the easing curves through Evaluate, which turns a progress value into an eased fraction.
 * One test takes the listed curves to both ends and beyond, one compares points in between with
 * known values, and one covers the elastic curve by its overshoot.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

// Written out by hand: a new Ease is covered by the end-point test only once it is added here.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                         Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                         Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6f);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6f);
        // Outside 0..1 counts as the nearer end.
        EXPECT_NEAR(Evaluate(ease, -2), 0, 1e-6f);
        EXPECT_NEAR(Evaluate(ease, 3), 1, 1e-6f);
    }
}

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

// The values follow from the curve formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
// InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. The back curves leave the range 0..1 on purpose, as
// InBack does with about -0.088.
TEST(EaseTest, KnownPointsInBetween) {
    const Midpoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.25f, 0.4726563f},
    };
    for (const Midpoint& point : points) {
        EXPECT_NEAR(Evaluate(point.ease, point.t), point.expected, 1e-5f)
            << "ease " << static_cast<int>(point.ease) << " at " << point.t;
    }
}

TEST(EaseTest, ElasticOvershootsThenSettles) {
    float highest = 0;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, Evaluate(Ease::OutElastic, static_cast<float>(i) / 100));
    }
    EXPECT_GT(highest, 1.2f);
    // By 0.9 the swing has to be within a hundredth of the end value.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.9f), 1, 0.01f);
}

}  // namespace
}  // namespace Zandrel
