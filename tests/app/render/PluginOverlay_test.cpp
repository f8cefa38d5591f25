#include "app/render/PluginOverlay.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

constexpr int Width = 360;
constexpr int Height = 640;

// A frame whose every column has its own colour, so a sideways move shows.
Framebuffer Stripes() {
    Framebuffer frame(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            frame.SetPixel(x, y, Framebuffer::Pack({x / float(Width), 0.5f, 0.2f, 1}));
        }
    }
    return frame;
}

// Rows [top, bottom) that differ from the stripes.
int ChangedRows(const Framebuffer& frame, int top, int bottom) {
    Framebuffer stripes = Stripes();
    int changed = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < Width; ++x) {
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
    EXPECT_EQ(ChangedRows(frame, 0, Height), 0);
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
        EXPECT_EQ(frame.Pixel(Width / 2 + dx, 10), stripes.Pixel(Width / 2, 10)) << left;
    }
    EXPECT_EQ(PluginOverlay::ShakeOffset(0), 0);
}

TEST(PluginOverlayTest, AToastIsABannerNearTheBottom) {
    Framebuffer frame = Stripes();
    PluginScreen screen;
    screen.Toast = "Not enough gold";
    PluginOverlay().Draw(screen, frame);
    EXPECT_EQ(ChangedRows(frame, 0, Height / 2), 0);
    EXPECT_GT(ChangedRows(frame, Height / 2, Height), 30);
}

TEST(PluginOverlayTest, ABannerAdvertRunsAlongTheBottom) {
    Framebuffer frame = Stripes();
    PluginScreen screen;
    screen.Banner = true;
    PluginOverlay().Draw(screen, frame);
    EXPECT_EQ(ChangedRows(frame, 0, Height - 110), 0);
    EXPECT_EQ(ChangedRows(frame, Height - 110, Height), 110);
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
        EXPECT_EQ(ChangedRows(frame, 0, Height), Height);
        EXPECT_EQ(frame.Pixel(0, 0), frame.Pixel(Width - 1, Height - 1)) << "one plain colour";
    }
}

}  // namespace
}  // namespace Zandrel
