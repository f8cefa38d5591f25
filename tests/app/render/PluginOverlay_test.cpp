#include "app/render/PluginOverlay.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

constexpr int OverlayWidth = 360;
constexpr int OverlayHeight = 640;

// A frame whose every column has its own colour, so a sideways move shows.
Framebuffer Stripes() {
    Framebuffer frame(OverlayWidth, OverlayHeight);
    for (int y = 0; y < OverlayHeight; ++y) {
        for (int x = 0; x < OverlayWidth; ++x) {
            frame.SetPixel(x, y, Framebuffer::Pack({x / float(OverlayWidth), 0.5f, 0.2f, 1}));
        }
    }
    return frame;
}

// Rows [top, bottom) that differ from the stripes.
int ChangedRows(const Framebuffer& frame, int top, int bottom) {
    Framebuffer stripes = Stripes();
    int changed = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < OverlayWidth; ++x) {
            if (frame.Pixel(x, y) != stripes.Pixel(x, y)) {
                ++changed;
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
        int dx = PluginOverlay::ShakeOffset(left);
        ASSERT_NE(dx, 0) << left;
        EXPECT_LE(std::abs(dx), 12) << left;
        Framebuffer frame = Stripes();
        PluginScreen screen;
        screen.ShakeSecondsLeft = left;
        PluginOverlay().Draw(screen, frame);
        Framebuffer stripes = Stripes();
        EXPECT_EQ(frame.Pixel(OverlayWidth / 2 + dx, 10), stripes.Pixel(OverlayWidth / 2, 10))
            << left;
    }
    EXPECT_EQ(PluginOverlay::ShakeOffset(0), 0);
}

TEST(PluginOverlayTest, AToastIsABannerNearTheBottom) {
    Framebuffer frame = Stripes();
    PluginScreen screen;
    screen.Toast = "Not enough gold";
    PluginOverlay().Draw(screen, frame);
    EXPECT_EQ(ChangedRows(frame, 0, OverlayHeight / 2), 0);
    EXPECT_GT(ChangedRows(frame, OverlayHeight / 2, OverlayHeight), 30);
}

TEST(PluginOverlayTest, ABannerAdvertRunsAlongTheBottom) {
    Framebuffer frame = Stripes();
    PluginScreen screen;
    screen.Banner = true;
    PluginOverlay().Draw(screen, frame);
    EXPECT_EQ(ChangedRows(frame, 0, OverlayHeight - 110), 0);
    EXPECT_EQ(ChangedRows(frame, OverlayHeight - 110, OverlayHeight), 110);
}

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
        EXPECT_EQ(frame.Pixel(0, 0), frame.Pixel(OverlayWidth - 1, OverlayHeight - 1))
            << "one plain colour";
    }
}

}  // namespace
}  // namespace Zandrel
