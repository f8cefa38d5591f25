/*
 * Checks what the plugin overlay draws by comparing finished frames with a known striped
 * background. Each test paints the stripes, fills in a PluginScreen with what should show, draws
 * it over the frame, then counts the rows that differ or samples single pixels. The counting
 * helper paints its own stripes from the frame's width, so it suits only frames that began as
 * Stripes of that width.
 */
#include "app/render/PluginOverlay.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

constexpr int OverlayWidth = 360;
constexpr int OverlayHeight = 640;

// A frame whose every column has its own colour, so a sideways move shows.
Framebuffer Stripes(int width = OverlayWidth) {
    // Multiplying first keeps the 16:9 height whole: 360 gives 640, which is OverlayHeight, and
    // 1080 gives 1920.
    const int height = width * 16 / 9;
    Framebuffer frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.SetPixel(x, y, Framebuffer::Pack({x / float(width), 0.5f, 0.2f, 1}));
        }
    }
    return frame;
}

// Rows [top, bottom) that differ from the stripes.
int ChangedRows(const Framebuffer& frame, int top, int bottom) {
    Framebuffer stripes = Stripes(frame.Width());
    int changed = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (frame.Pixel(x, y) != stripes.Pixel(x, y)) {
                ++changed;
                // One differing pixel is enough, so a row counts once however much of it changed.
                break;
            }
        }
    }
    return changed;
}

TEST(PluginOverlayTest, NothingShownLeavesThePictureAlone) {
    Framebuffer frame = Stripes();
    PluginOverlay().Draw({}, frame);
    EXPECT_EQ(ChangedRows(frame, 0, OverlayHeight), 0);
}

TEST(PluginOverlayTest, AShakeMovesThePictureSideways) {
    for (float left : {0.01f, 0.1f, 0.25f}) {
        int shake = PluginOverlay::ShakeOffset(left);
        // With an offset of zero the pixel check below would pass on a picture that never moved.
        ASSERT_NE(shake, 0) << left;
        EXPECT_LE(std::abs(shake), 12) << left;
        Framebuffer frame = Stripes();
        const int dx = frame.Scaled(shake);
        PluginScreen screen;
        screen.ShakeSecondsLeft = left;
        PluginOverlay().Draw(screen, frame);
        Framebuffer stripes = Stripes();
        // What stood in the middle column must now be found dx columns along, in the same row.
        EXPECT_EQ(frame.Pixel(OverlayWidth / 2 + dx, 10), stripes.Pixel(OverlayWidth / 2, 10))
            << left;
    }
    EXPECT_EQ(PluginOverlay::ShakeOffset(0), 0);
}

// The rows a toast covers on a frame of that width.
int ToastRows(int width) {
    Framebuffer frame = Stripes(width);
    PluginScreen screen;
    screen.Toast = "Not enough gold";
    PluginOverlay().Draw(screen, frame);
    EXPECT_EQ(ChangedRows(frame, 0, frame.Height() / 2), 0) << width;
    return ChangedRows(frame, frame.Height() / 2, frame.Height());
}

TEST(PluginOverlayTest, AToastIsABannerNearTheBottomAsLargeOnASharperPicture) {
    const int rows = ToastRows(720);
    EXPECT_GT(rows, 60);
    // 1080 is 1.5 times 720, so a toast of 80 rows should grow to about 120, give or take 8.
    EXPECT_NEAR(ToastRows(1080), rows * 1.5, rows * 0.1);
}

// The banner is laid out for a 720-wide picture; a sharper one draws it as large.
class BannerAdvertTest : public testing::TestWithParam<int> {};

TEST_P(BannerAdvertTest, RunsAlongTheBottomAtTheSameShareOfThePicture) {
    Framebuffer frame = Stripes(GetParam());
    PluginScreen screen;
    screen.Banner = true;
    PluginOverlay().Draw(screen, frame);
    // Gives 55, 110 and 165 rows for the three widths; dividing 110 by 720 first would give zero.
    const int banner = 110 * GetParam() / 720;
    EXPECT_EQ(ChangedRows(frame, 0, frame.Height() - banner), 0);
    EXPECT_EQ(ChangedRows(frame, frame.Height() - banner, frame.Height()), banner);
}

INSTANTIATE_TEST_SUITE_P(Widths, BannerAdvertTest, testing::Values(360, 720, 1080),
                         testing::PrintToStringParamName());

TEST(PluginOverlayTest, AVideoOrAPageCoversTheWholePicture) {
    PluginScreen video;
    video.Video = "Rewarded video";
    video.VideoSecondsLeft = 2.5f;
    PluginScreen page;
    page.Page = "Privacy policy";
    for (const PluginScreen& screen : {video, page}) {
        Framebuffer frame = Stripes();
        PluginOverlay().Draw(screen, frame);
        EXPECT_EQ(ChangedRows(frame, 0, OverlayHeight), OverlayHeight);
        // Opposite corners of the stripes differ strongly in red, so equal ones mean no stripes
        // show through there.
        EXPECT_EQ(frame.Pixel(0, 0), frame.Pixel(OverlayWidth - 1, OverlayHeight - 1))
            << "one plain colour";
    }
}

}  // namespace
}  // namespace Zandrel
