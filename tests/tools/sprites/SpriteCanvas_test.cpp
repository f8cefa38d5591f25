/*
 * Checks the sprite drawing code from shape to packed pixel. The table of cases fills one shape in
 * opaque white and reads a single pixel, whose alpha then tells how much of it the shape covers.
 * The tests after it cover blending of overlapping fills, gradient colours and the byte order of
 * the result.
 */
#include "tools/sprites/SpriteCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace Zandrel {
namespace {

using namespace Shapes;

// A range instead of one value, since a smoothed edge gives a partial alpha; equal bounds demand
// an exact one.
struct CoverCase {
    const char* name;
    Shape shape;
    int x;
    int y;
    // Expected alpha of the pixel after filling with opaque white.
    float low;
    float high;
};

class SpriteCanvasCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(SpriteCanvasCoverTest, FillsInsideClearsOutsideAndSmoothsTheEdge) {
    SpriteCanvas canvas(20, 20);
    canvas.Fill(GetParam().shape, Color::White());
    float alpha = canvas.At(GetParam().x, GetParam().y).a;
    EXPECT_GE(alpha, GetParam().low);
    EXPECT_LE(alpha, GetParam().high);
}

// In RotatedBar the upright bar, x 9 to 11 and y 0 to 20, turns by 90 degrees about (10, 10) and
// then lies at y 9 to 11, so pixel (2, 10) is inside it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SpriteCanvasCoverTest,
    ::testing::Values(
        CoverCase{"CircleCentre", Circle({10, 10}, 5), 10, 10, 1, 1},
        CoverCase{"CircleCorner", Circle({10, 10}, 5), 0, 0, 0, 0},
        // The pixel centre (15.5, 10.5) lies half a pixel past the edge.
        CoverCase{"CircleEdge", Circle({10, 10}, 5.5f), 15, 10, 0.4f, 0.6f},
        CoverCase{"RoundedRectInside", RoundedRect(2, 2, 16, 8, 3), 10, 5, 1, 1},
        CoverCase{"RoundedRectCutCorner", RoundedRect(2, 2, 16, 8, 3), 2, 2, 0, 0.2f},
        CoverCase{"CapsuleEnd", Capsule({4, 10}, {16, 10}, 2), 16, 10, 1, 1},
        CoverCase{"PolygonInside", Polygon({{2, 2}, {18, 2}, {10, 18}}), 10, 6, 1, 1},
        CoverCase{"PolygonOutside", Polygon({{2, 2}, {18, 2}, {10, 18}}), 2, 16, 0, 0},
        CoverCase{"SubtractedHole", Subtract(Circle({10, 10}, 8), Circle({10, 10}, 4)), 10, 10, 0,
                  0},
        CoverCase{"RotatedBar", Rotate(RoundedRect(9, 0, 2, 20, 0), {10, 10}, 90), 2, 10, 1, 1},
        CoverCase{"StarPoint", Star({10, 10}, 9, 4, 5), 9, 4, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteCanvasTest, AShapeOverAnotherHidesItWhereOpaqueAndMixesWhereNot) {
    SpriteCanvas canvas(4, 1);
    canvas.Fill(RoundedRect(0, 0, 4, 1, 0), Color{1, 0, 0, 1});
    canvas.Fill(RoundedRect(0, 0, 2, 1, 0), Color{0, 0, 1, 1});
    // Half-transparent blue over opaque red: each colour keeps 0.5, and the alpha is 0.5 + 1 * 0.5
    // = 1.
    canvas.Fill(RoundedRect(2, 0, 2, 1, 0), Color{0, 0, 1, 0.5f});
    EXPECT_EQ(canvas.At(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(canvas.At(3, 0), (Color{0.5f, 0, 0.5f, 1}));
}

TEST(SpriteCanvasTest, AGradientRunsFromItsFirstColourToItsLast) {
    // The gradient runs along x, so the y of 5 in the points below has no influence.
    Paint paint = Paint::Linear({0, 0}, Color{0, 0, 0, 1}, {10, 0}, Color{1, 1, 1, 1});
    EXPECT_EQ(paint.At({0, 5}), (Color{0, 0, 0, 1}));
    EXPECT_EQ(paint.At({5, 5}), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(paint.At({20, 5}), (Color{1, 1, 1, 1})) << "clamped past its end";
    Paint radial = Paint::Radial({0, 0}, Color{1, 0, 0, 1}, 4, Color{0, 0, 1, 1});
    // The distance 2 is half of the radius 4, which gives the even mix.
    EXPECT_EQ(radial.At({0, 2}), (Color{0.5f, 0, 0.5f, 1}));
}

TEST(SpriteCanvasTest, PacksEachPixelAsRedGreenBlueAlphaBytes) {
    SpriteCanvas canvas(1, 1);
    // A radius of 3 covers the single pixel completely, so no smoothed edge changes the colour.
    canvas.Fill(Circle({0.5f, 0.5f}, 3), Color{1, 0.5f, 0, 1});
    // Red is the lowest byte and alpha the highest. Green 0.5 becomes 127.5 of 255, rounded to 128
    // or 0x80.
    EXPECT_EQ(canvas.Packed(), std::vector<uint32_t>{0xFF0080FFu});
}

}  // namespace
}  // namespace Zandrel
