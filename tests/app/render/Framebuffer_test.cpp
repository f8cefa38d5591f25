#include "app/render/Framebuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Zandrel {
namespace {

struct LevelCase {
    const char* name;
    float share;
    float levels;
    uint32_t expected;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class FramebufferLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(FramebufferLevel, RoundsHalfUpWithinTheLevels) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(Framebuffer::Level(c.share, c.levels), c.expected);
}

// Halves round up, the float just under a half rounds down, and what lies outside 0..1 (or is
// not a number) is clamped.
INSTANTIATE_TEST_SUITE_P(
    Shares, FramebufferLevel,
    testing::Values(LevelCase{"Nothing", 0, 255, 0}, LevelCase{"Whole", 1, 255, 255},
                    LevelCase{"HalfOfOneLevel", 0.5f / 256, 256, 1},
                    LevelCase{"JustUnderAHalf", std::nextafter(0.5f, 0.0f) / 256, 256, 0},
                    LevelCase{"HalfWay", 0.5f, 255, 128}, LevelCase{"AQuarter", 0.25f, 256, 64},
                    LevelCase{"BelowNothing", -0.5f, 255, 0},
                    LevelCase{"AboveWhole", 1.5f, 256, 256},
                    LevelCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 255, 0}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// Every share a colour channel or an alpha can have, against the library's rounding.
TEST(FramebufferLevelSweep, MatchesTheLibrarysRounding) {
    for (int i = 0; i <= 100000; ++i) {
        const float share = static_cast<float>(i) / 100000;
        for (float levels : {255.0f, 256.0f}) {
            ASSERT_EQ(Framebuffer::Level(share, levels),
                      static_cast<uint32_t>(std::lround(share * levels)))
                << share << " of " << levels;
        }
    }
}

}  // namespace
}  // namespace Zandrel
