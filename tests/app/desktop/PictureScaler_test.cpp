/*
 * Checks that rescaling only the window area reached by a change gives the same pixels as
 * rescaling the whole picture. Noisy pictures are scaled into plain pixel buffers that stand for
 * windows, and the buffers are compared exactly. A last test pins the byte order and the untouched
 * bars at a scale of one. Without ZANDREL_HAS_DESKTOP nothing here is compiled.
 */
#ifdef ZANDREL_HAS_DESKTOP

#include "app/desktop/PictureScaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Zandrel {
namespace {

constexpr int ScaledPictureWidth = Letterbox::LogicalWidth;
constexpr int ScaledPictureHeight = Letterbox::LogicalHeight;

// A picture whose every pixel differs from its neighbours.
Framebuffer NoisyPicture(uint32_t seed) {
    Framebuffer picture(ScaledPictureWidth, ScaledPictureHeight);
    uint32_t state = seed;
    for (int y = 0; y < ScaledPictureHeight; ++y) {
        for (int x = 0; x < ScaledPictureWidth; ++x) {
            // A linear congruential step that wraps in 32 bits, so a seed gives the same picture
            // on each run. Alpha is forced to full.
            state = state * 1664525u + 1013904223u;
            picture.SetPixel(x, y, state | 0xFF000000u);
        }
    }
    return picture;
}

struct WindowPixels {
    // One factor is widened to size_t before the product is taken. The pixels start at 0, which
    // lets a test tell that a bar was not written.
    explicit WindowPixels(Letterbox fit)
        : Box(fit), Pixels(static_cast<size_t>(fit.WindowWidth) * fit.WindowHeight, 0) {}

    void Scale(PictureScaler& scaler, const Framebuffer& picture, PixelRect target) {
        // The row stride is the whole window's width, bars included, not the fitted picture's
        // width.
        scaler.Scale(picture, Box, target, Pixels.data(), Box.WindowWidth);
    }
    void ScaleWhole(PictureScaler& scaler, const Framebuffer& picture) {
        Scale(scaler, picture, {0, 0, Box.WindowWidth, Box.WindowHeight});
    }

    Letterbox Box;
    std::vector<uint32_t> Pixels;
};

struct ScalerCase {
    const char* Name;
    int WindowWidth;
    int WindowHeight;
    // The part of the picture that changes.
    PixelRect Changed;
};

void PrintTo(const ScalerCase& c, std::ostream* out) {
    *out << c.Name;
}

class PictureScalerTest : public ::testing::TestWithParam<ScalerCase> {};

// The window keeps what it showed and is given the changed part again: it must then hold the
// very pixels a whole scaling of the new picture gives.
TEST_P(PictureScalerTest, ScalingWhatReachesTheChangedPartGivesTheWholeScaling) {
    const ScalerCase& c = GetParam();
    const Framebuffer before = NoisyPicture(1);
    Framebuffer after = before;
    const Framebuffer other = NoisyPicture(2);
    for (int y = c.Changed.Y0; y < c.Changed.Y1; ++y) {
        for (int x = c.Changed.X0; x < c.Changed.X1; ++x) {
            after.SetPixel(x, y, other.Pixel(x, y));
        }
    }
    PictureScaler scaler;
    WindowPixels kept(Letterbox::Fit(c.WindowWidth, c.WindowHeight));
    kept.ScaleWhole(scaler, before);
    // Copied after the first scaling, so both windows start from the same pixels and differ only
    // in how the new picture reaches them.
    WindowPixels whole = kept;
    whole.ScaleWhole(scaler, after);
    // Without this, a change too small to show would let the comparison below pass with nothing
    // rescaled.
    ASSERT_NE(kept.Pixels, whole.Pixels) << "the change must show in the window";

    // Reach turns the changed picture rectangle into window pixels. It has to take in each window
    // pixel that draws on the changed part, edges included, or stale pixels stay in kept.
    kept.Scale(scaler, after, PictureScaler::Reach(kept.Box, c.Changed));
    EXPECT_EQ(kept.Pixels, whole.Pixels);
}

// The sizes cover scales of one, below one and above one, with bars on either axis. In the 90x160
// window, eight picture pixels make one window pixel, so the 16x16 block covers just 2x2 of them.
INSTANTIATE_TEST_SUITE_P(
    Windows, PictureScalerTest,
    ::testing::Values(ScalerCase{"SameSize", 720, 1280, {300, 1000, 420, 1140}},
                      ScalerCase{"Smaller", 648, 1152, {300, 1000, 420, 1140}},
                      ScalerCase{"Larger", 972, 1728, {301, 1001, 419, 1139}},
                      ScalerCase{"WideWithBars", 1920, 1080, {0, 0, 50, 7}},
                      ScalerCase{"TallWithBars", 720, 1600, {700, 1270, 720, 1280}},
                      ScalerCase{"ABlockInATinyWindow", 90, 160, {352, 632, 368, 648}},
                      ScalerCase{"AFullRowInAnOddSize", 701, 1003, {0, 640, 720, 641}}),
    [](const ::testing::TestParamInfo<ScalerCase>& info) { return info.param.Name; });

TEST(PictureScalerSizeTest, AtItsOwnSizeThePictureIsCopiedInTheWindowsByteOrder) {
    Framebuffer picture(ScaledPictureWidth, ScaledPictureHeight);
    picture.Clear({0, 0, 0, 1});
    picture.SetPixel(5, 7, 0xFF332211u);
    PictureScaler scaler;
    WindowPixels window(Letterbox::Fit(ScaledPictureWidth + 100, ScaledPictureHeight));
    window.ScaleWhole(scaler, picture);
    // The window is 820 wide, so the bars are 50 each and picture column 5 lands in column 55. The
    // lowest and third bytes trade places and the top byte is cleared: 0xFF332211 becomes
    // 0x00112233.
    EXPECT_EQ(window.Pixels[7 * window.Box.WindowWidth + 50 + 5], 0x00112233u);
    EXPECT_EQ(window.Pixels[7 * window.Box.WindowWidth + 5], 0u) << "the bar is left alone";
}

}  // namespace
}  // namespace Zandrel

#endif
