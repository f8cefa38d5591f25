/*
 * Checks how a 720x1280 picture is fitted into a window and how window points are mapped back into
 * the picture. A table pins exact rectangles and points, and a sweep over many window sizes checks
 * the rules that hold whatever the size. Without ZANDREL_HAS_DESKTOP nothing here is compiled.
 */
#ifdef ZANDREL_HAS_DESKTOP

#include "app/desktop/Letterbox.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

struct LetterboxCase {
    const char* Name;
    int WindowWidth;
    int WindowHeight;
    // The picture's rectangle in the window.
    int X, Y, Width, Height;
    Vector2 WindowPoint;
    Vector2 Logical;
};

// For the landscape screen, 1080 * 720 / 1280 = 607.5 rounds to 608 wide, and (1920 - 608) / 2
// puts the left edge at 656. Points over a bar are clamped to the picture's nearest edge, and a
// window of no size maps to the picture's centre.
const LetterboxCase LetterboxCases[] = {
    {"same size", 720, 1280, 0, 0, 720, 1280, {360, 640}, {360, 640}},
    {"half size", 360, 640, 0, 0, 360, 640, {90, 160}, {180, 320}},
    {"wide: bars left and right", 1440, 1280, 360, 0, 720, 1280, {360, 0}, {0, 0}},
    {"wide, far corner", 1440, 1280, 360, 0, 720, 1280, {1080, 1280}, {720, 1280}},
    {"tall: bars above and below", 720, 1600, 0, 160, 720, 1280, {720, 800}, {720, 640}},
    {"landscape screen", 1920, 1080, 656, 0, 608, 1080, {960, 270}, {360, 320}},
    {"larger than the picture", 1080, 1920, 0, 0, 1080, 1920, {540, 480}, {360, 320}},
    {"over the left bar", 1440, 1280, 360, 0, 720, 1280, {100, 640}, {0, 640}},
    {"below the picture", 720, 1600, 0, 160, 720, 1280, {360, 1590}, {360, 1280}},
    {"shrunk to nothing", 0, 0, 0, 0, 0, 0, {5, 5}, {360, 640}},
};

TEST(LetterboxTest, FitsThePictureAndMapsWindowPointsIntoIt) {
    for (const LetterboxCase& c : LetterboxCases) {
        Letterbox box = Letterbox::Fit(c.WindowWidth, c.WindowHeight);
        EXPECT_EQ(box.X, c.X) << c.Name;
        EXPECT_EQ(box.Y, c.Y) << c.Name;
        EXPECT_EQ(box.Width, c.Width) << c.Name;
        EXPECT_EQ(box.Height, c.Height) << c.Name;
        Vector2 logical = box.ToLogical(c.WindowPoint);
        EXPECT_NEAR(logical.x, c.Logical.x, 0.5f) << c.Name;
        EXPECT_NEAR(logical.y, c.Logical.y, 0.5f) << c.Name;
    }
}

TEST(LetterboxTest, KeepsThePictureShapeForEveryWindow) {
    // The odd step makes the widths alternate between even and odd, so leftovers that cannot be
    // halved evenly occur too.
    for (int width = 100; width <= 2000; width += 73) {
        for (int height = 100; height <= 2000; height += 91) {
            Letterbox box = Letterbox::Fit(width, height);
            EXPECT_TRUE(box.Width == width || box.Height == height) << width << "x" << height;
            // Rounding the width by half a pixel moves the matching height by 0.5 * 1280 / 720,
            // about 0.9, hence the slack.
            EXPECT_NEAR(box.Width * 1280.0 / 720.0, box.Height, 2.0) << width << "x" << height;
            EXPECT_LE(box.X + box.Width, width);
            EXPECT_LE(box.Y + box.Height, height);
            // The left and right bars may differ by one pixel when the leftover width is odd.
            EXPECT_NEAR(box.X, width - box.X - box.Width, 1) << width << "x" << height;
        }
    }
}

}  // namespace
}  // namespace Zandrel

#endif
