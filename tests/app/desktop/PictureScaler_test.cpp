#ifdef ZANDREL_HAS_DESKTOP

#include "app/desktop/PictureScaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Zandrel {
namespace {

constexpr int Width = Letterbox::LogicalWidth;
constexpr int Height = Letterbox::LogicalHeight;

// A picture whose every pixel differs from its neighbours.
Framebuffer Pattern(uint32_t seed) {
    Framebuffer picture(Width, Height);
    uint32_t state = seed;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            state = state * 1664525u + 1013904223u;
            picture.SetPixel(x, y, state | 0xFF000000u);
        }
    }
    return picture;
}

struct Window {
    explicit Window(Letterbox fit)
        : Box(fit), Pixels(static_cast<size_t>(fit.WindowWidth) * fit.WindowHeight, 0) {}

    void Scale(PictureScaler& scaler, const Framebuffer& picture, PixelRect target) {
        scaler.Scale(picture, Box, target, Pixels.data(), Box.WindowWidth);
    }
    void ScaleWhole(PictureScaler& scaler, const Framebuffer& picture) {
        Scale(scaler, picture, {0, 0, Box.WindowWidth, Box.WindowHeight});
    }

    Letterbox Box;
    std::vector<uint32_t> Pixels;
};

struct ScaleCase {
    const char* Name;
    int WindowWidth;
    int WindowHeight;
    // The part of the picture that changes.
    PixelRect Changed;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.Name;
}

class PictureScalerTest : public ::testing::TestWithParam<ScaleCase> {};

// The window keeps what it showed and is given the changed part again: it must then hold the
// very pixels a whole scaling of the new picture gives.
TEST_P(PictureScalerTest, ScalingWhatReachesTheChangedPartGivesTheWholeScaling) {
    const ScaleCase& c = GetParam();
    const Framebuffer before = Pattern(1);
    Framebuffer after = before;
    const Framebuffer other = Pattern(2);
    for (int y = c.Changed.Y0; y < c.Changed.Y1; ++y) {
        for (int x = c.Changed.X0; x < c.Changed.X1; ++x) {
            after.SetPixel(x, y, other.Pixel(x, y));
        }
    }
    PictureScaler scaler;
    Window kept(Letterbox::Fit(c.WindowWidth, c.WindowHeight));
    kept.ScaleWhole(scaler, before);
    Window whole = kept;
    whole.ScaleWhole(scaler, after);
    ASSERT_NE(kept.Pixels, whole.Pixels) << "the change must show in the window";

    kept.Scale(scaler, after, PictureScaler::Reach(kept.Box, c.Changed));
    EXPECT_EQ(kept.Pixels, whole.Pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PictureScalerTest,
    ::testing::Values(ScaleCase{"SameSize", 720, 1280, {300, 1000, 420, 1140}},
                      ScaleCase{"Smaller", 648, 1152, {300, 1000, 420, 1140}},
                      ScaleCase{"Larger", 972, 1728, {301, 1001, 419, 1139}},
                      ScaleCase{"WideWithBars", 1920, 1080, {0, 0, 50, 7}},
                      ScaleCase{"TallWithBars", 720, 1600, {700, 1270, 720, 1280}},
                      ScaleCase{"ABlockInATinyWindow", 90, 160, {352, 632, 368, 648}},
                      ScaleCase{"AFullRowInAnOddSize", 701, 1003, {0, 640, 720, 641}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.Name; });

TEST(PictureScalerSizeTest, AtItsOwnSizeThePictureIsCopiedInTheWindowsByteOrder) {
    Framebuffer picture(Width, Height);
    picture.Clear({0, 0, 0, 1});
    picture.SetPixel(5, 7, 0xFF332211u);
    PictureScaler scaler;
    Window window(Letterbox::Fit(Width + 100, Height));
    window.ScaleWhole(scaler, picture);
    EXPECT_EQ(window.Pixels[7 * window.Box.WindowWidth + 50 + 5], 0x00112233u);
    EXPECT_EQ(window.Pixels[7 * window.Box.WindowWidth + 5], 0u) << "the bar is left alone";
}

}  // namespace
}  // namespace Zandrel

#endif
