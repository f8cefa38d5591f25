#include "app/render/PausedPanel.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

struct PanelCase {
    const char* name;
    int width;
    int height;
};

class PausedPanelTest : public ::testing::TestWithParam<PanelCase> {};

// The panel keeps its place in the picture at any size: it stands a ninth of the width in from
// either side and reaches as far below the middle as 110 of the 720-wide picture's pixels.
TEST_P(PausedPanelTest, DimsThePictureUnderAPanelLaidOutForItsWidth) {
    const PanelCase& c = GetParam();
    Framebuffer frame(c.width, c.height);
    frame.Clear(Color::White());
    DrawPausedPanel(frame, "ESC TO PLAY ON");

    const uint32_t dimmed = frame.Pixel(0, 0);
    EXPECT_NE(dimmed, Framebuffer::Pack(Color::White())) << "the picture is dimmed";
    const int edge = c.width / 9;
    const int middle = c.height / 2;
    const int bottom = middle + 110 * c.width / 720;
    EXPECT_EQ(frame.Pixel(edge - 2, middle), dimmed) << "left of the panel";
    EXPECT_NE(frame.Pixel(edge + 2, middle), dimmed) << "in the panel";
    EXPECT_EQ(frame.Pixel(c.width - edge + 2, middle), dimmed) << "right of the panel";
    EXPECT_NE(frame.Pixel(edge + 2, bottom - 2), dimmed) << "at the panel's foot";
    EXPECT_EQ(frame.Pixel(edge + 2, bottom + 2), dimmed) << "below the panel";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PausedPanelTest,
                         ::testing::Values(PanelCase{"GameSize", 720, 1280},
                                           PanelCase{"DenseScreen", 1440, 2560}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
