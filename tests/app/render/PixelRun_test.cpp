#include "app/render/PixelRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/render/Framebuffer.h"

namespace Zandrel {
namespace {

struct RunCase {
    const char* name;
    int count;
    uint32_t alpha256;
    uint32_t tint[3];
    // How many texels in a row share an alpha: whole fours of clear or solid ones are blended
    // on a way of their own.
    int alphaRun = 1;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

// Pixels and texels of every kind: clear, solid and part covered, dark and bright channels,
// each alpha held for run texels.
uint32_t Under(int i) {
    return 0xFF000000u | (static_cast<uint32_t>(i * 0x3B2917) & 0xFFFFFF);
}
uint32_t Texel(int i, int run) {
    const uint32_t alphas[] = {0, 255, 1, 128, 254, 71};
    return alphas[i / run % 6] << 24 | (static_cast<uint32_t>(i * 0x5D1FA3 + 0xFF) & 0xFFFFFF);
}

class PixelRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(PixelRunTest, ARunBlendsEveryPixelAsOneAtATime) {
    const RunCase& c = GetParam();
    const uint32_t over = 0xFF2080F0u;
    std::vector<uint32_t> colored(c.count + 1), textured(c.count + 1), texels(c.count);
    for (int i = 0; i <= c.count; ++i) {
        colored[i] = textured[i] = Under(i);
    }
    for (int i = 0; i < c.count; ++i) {
        texels[i] = Texel(i, c.alphaRun);
    }
    PixelRun::BlendColor(colored.data(), c.count, over, c.alpha256);
    PixelRun::BlendTexels(textured.data(), texels.data(), c.count, c.tint, c.alpha256);
    for (int i = 0; i < c.count; ++i) {
        EXPECT_EQ(colored[i], Framebuffer::Blend(Under(i), over, c.alpha256)) << "pixel " << i;
        const uint32_t t = texels[i];
        const uint32_t tinted = ((t & 0xFF) * c.tint[0] >> 8) |
                                ((t >> 8 & 0xFF) * c.tint[1] >> 8) << 8 |
                                ((t >> 16 & 0xFF) * c.tint[2] >> 8) << 16;
        const uint32_t alpha = (t >> 24) * c.alpha256 / 255;
        EXPECT_EQ(textured[i], Framebuffer::Blend(Under(i), tinted, alpha)) << "texel " << i;
    }
    // The pixel past the run is left as it was.
    EXPECT_EQ(colored[c.count], Under(c.count));
    EXPECT_EQ(textured[c.count], Under(c.count));
}

INSTANTIATE_TEST_SUITE_P(Runs, PixelRunTest,
                         ::testing::Values(RunCase{"Empty", 0, 128, {256, 256, 256}},
                                           RunCase{"OnePixel", 1, 71, {256, 256, 256}},
                                           RunCase{"EvenFullyShown", 12, 256, {256, 256, 256}},
                                           RunCase{"OddFading", 13, 71, {256, 256, 256}},
                                           RunCase{"TwoPastFours", 10, 71, {256, 256, 256}},
                                           RunCase{"OddTinted", 13, 200, {5, 128, 256}},
                                           RunCase{"Hidden", 7, 0, {256, 256, 256}},
                                           RunCase{"RunsOfFourFading", 30, 71, {256, 256, 256}, 4},
                                           RunCase{"RunsOfEightTinted", 53, 200, {5, 128, 256}, 8}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace Zandrel
