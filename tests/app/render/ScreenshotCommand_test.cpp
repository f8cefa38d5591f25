/*
 * Checks screenshots asked for on the command line in two steps: first that the arguments parse or
 * are refused with the right words, then that a real headless run leaves a PNG showing the level.
 * The picture is not compared with a stored one. Instead Share counts, over a box, the pixels that
 * LooksLike accepts for a colour, and the test sets a lower or upper limit on that share.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "app/CommandLine.h"
#include "app/render/PngReader.h"
#include "platform/engine/Color.h"
#include "support/RunZandrel.h"

namespace Zandrel {
namespace {

TEST(ScreenshotCommandTest, TakesAFileAndATimeTogether) {
    CommandLine line =
        ParseCommandLine({"play", "--screenshot", "shot.png", "--at", "2.5"}).commandLine;
    EXPECT_EQ(line.screenshot, "shot.png");
    EXPECT_EQ(line.at, 2.5);
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each line breaks one rule and must give exactly this text, so rewording a message in the
    // parser fails here. The last argument labels a failure.
    const Case cases[] = {
        {{"--screenshot", "a.png"}, "--screenshot needs --at SECONDS"},
        {{"--at", "3"}, "--at needs --screenshot FILE"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", "a.png", "--at", "-1"},
         "--at takes a number of seconds of 0 or more, not '-1'"},
        {{"--screenshot", "a.png", "--at", "soon"},
         "--at takes a number of seconds of 0 or more, not 'soon'"},
        {{"--screenshot", "a.png", "--at", "1", "--seconds", "4"},
         "--at ends the run; give it instead of --frames or --seconds"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args.back();
    }
}

// The colours the level's assets give: level 1's theme background, its track and the body.
const Color Sky = *Color::FromHex("#8FD3F4");
const Color Track = *Color::FromHex("#E8E2D0");
const Color Character = *Color::FromHex("#4FA3E0");

// The colour lit darker or lighter and lightly fogged: a scaled copy of it, within tolerance.
bool LooksLike(const uint8_t* pixel, Color base) {
    float p[3] = {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f};
    float b[3] = {base.r, base.g, base.b};
    // The scale that brings the base closest to the pixel, by least squares. White against Sky
    // gives about 1.22, inside the limits, but red is then off by about 0.31 and the pixel is
    // refused below. The base must not be black, or the divisor is 0.
    float k = (p[0] * b[0] + p[1] * b[1] + p[2] * b[2]) / (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    // Without the lower limit black would match every colour, as k is 0 and nothing is left over.
    if (k < 0.35f || k > 1.3f) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (std::abs(p[i] - k * b[i]) > 0.07f) {
            return false;
        }
    }
    return true;
}

// The share of pixels in the box (fractions of the picture) that look like the colour.
float Share(const TestSupport::PngImage& image, float x0, float y0, float x1, float y1,
            Color color) {
    int matching = 0, total = 0;
    // The ends are cut to whole pixels and the end itself is left out: 0.05 of 1280 rows covers
    // rows 0 to 63.
    for (int y = static_cast<int>(y0 * image.Height); y < static_cast<int>(y1 * image.Height);
         ++y) {
        for (int x = static_cast<int>(x0 * image.Width); x < static_cast<int>(x1 * image.Width);
             ++x) {
            matching += LooksLike(image.At(x, y), color);
            ++total;
        }
    }
    // A box holding no pixels has a share of 0 instead of dividing by 0.
    return total ? static_cast<float>(matching) / static_cast<float>(total) : 0;
}

TEST(ScreenshotCommandTest, AThreeSecondRunOfLevelOneIsARealPicture) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zandrel-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / "run.png";
    TestSupport::RunResult run =
        TestSupport::RunZandrel("play --headless --data-dir " + (dir / "data").string() +
                                " --screenshot " + file.string() + " --at 3");
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_NE(output.find("screenshot written to " + file.string()), std::string::npos) << output;

    TestSupport::PngImage image = TestSupport::ReadPng(file);
    // The pixels are in memory by now, and a failing ASSERT below would leave the test before any
    // later clean-up.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(image.Width, 720);
    ASSERT_EQ(image.Height, 1280);
    std::set<uint32_t> colours;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const uint8_t* p = image.At(x, y);
            // Alpha is left out, so only differences in colour count.
            colours.insert(p[0] | p[1] << 8 | p[2] << 16);
        }
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_GT(Share(image, 0.0f, 0.0f, 1.0f, 0.05f, Sky), 0.95f);
    EXPECT_GT(Share(image, 0.3f, 0.75f, 0.7f, 0.95f, Track), 0.3f);
    EXPECT_GT(Share(image, 0.35f, 0.4f, 0.65f, 0.75f, Character), 0.1f);
    // Each colour only where it belongs: no sky in the lower middle, no track at the top.
    EXPECT_LT(Share(image, 0.3f, 0.75f, 0.7f, 0.95f, Sky), 0.05f);
    EXPECT_LT(Share(image, 0.0f, 0.0f, 1.0f, 0.05f, Track), 0.05f);
}

}  // namespace
}  // namespace Zandrel
