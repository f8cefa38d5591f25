/*
 * Checks the picture size chosen for a canvas from its CSS size and pixel ratio, with one expected
 * size for each kind of screen.
 */
#include "app/web/PictureSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Zandrel {
namespace {

struct SizeCase {
    const char* name;
    double cssWidth;
    double cssHeight;
    double ratio;
    int width;
    int height;
};

// GoogleTest finds this by its name and prints the case's name on failure rather than raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizeTest, IsTheScreensPixelsOfThePictureWithinBounds) {
    const SizeCase& c = GetParam();
    PictureSize size = PictureSize::ForCanvas(c.cssWidth, c.cssHeight, c.ratio);
    EXPECT_EQ(size.Width, c.width);
    EXPECT_EQ(size.Height, c.height);
}

// 1600 x 700 at ratio 2 is 3200 x 1400 screen pixels; the height decides, and 1392 is 87 * 16,
// with 87 * 9 = 783 across. The expected sizes stay between 720 x 1280 and 1080 x 1920.
INSTANTIATE_TEST_SUITE_P(
    Screens, PictureSizeTest,
    ::testing::Values(SizeCase{"TheGamesOwnSize", 720, 1280, 1, 720, 1280},
                      SizeCase{"ASmallWindowStillDrawsTheGamesSize", 360, 640, 1, 720, 1280},
                      SizeCase{"APhoneOfRatioOneAndAHalf", 540, 1100, 1.5, 810, 1440},
                      SizeCase{"ALandscapeScreenFitsTheHeight", 1600, 700, 2, 783, 1392},
                      SizeCase{"ADenseScreenIsCapped", 720, 1280, 2, 1080, 1920},
                      SizeCase{"APhoneOfRatioThreeIsCapped", 412, 915, 3, 1080, 1920},
                      SizeCase{"ABoxNotLaidOutYet", 0, 0, 2, 720, 1280},
                      SizeCase{"NoRatio", 720, 1280, std::nan(""), 720, 1280}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Zandrel
