#include "app/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Zandrel {
namespace {

constexpr int Size = 64;
const Color Background{0, 0, 0, 1};
const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};

// A camera at the origin looking along +z with a 90 degree view: a pixel is 1/32 of the depth.
class RasterizerTest : public ::testing::Test {
protected:
    RasterizerTest() : m_frame(Size, Size), m_rasterizer(m_frame) {
        m_rasterizer.SetCamera(SquareCamera());
        // All ambient: colours land unshaded.
        m_rasterizer.SetLight({0, -1, 0}, Color::White(), 1, 1);
        m_frame.Clear(Background);
    }

    static Camera SquareCamera() {
        Camera camera;
        camera.Width = Size;
        camera.Height = Size;
        camera.VerticalFovDegrees = 90;
        return camera;
    }

    // The world point seen at pixel position (x, y) at this depth.
    static Vector3 At(float x, float y, float depth) {
        return {(x - Size / 2.0f) * depth / (Size / 2.0f),
                (Size / 2.0f - y) * depth / (Size / 2.0f), depth};
    }

    void Draw(Vector3 a, Vector3 b, Vector3 c, Color color, bool cull = false) {
        m_rasterizer.DrawTriangle(a, b, c, {0, 0, -1}, color, cull);
    }

    Color PixelAt(int x, int y) const { return Framebuffer::Unpack(m_frame.Pixel(x, y)); }

    // White fog of density 0.05 a metre.
    void UseWhiteFog() {
        RenderSettings fog;
        fog.Fog = true;
        fog.FogColor = Color::White();
        fog.FogDensity = 0.05f;
        m_rasterizer.SetFog(fog);
    }

    Framebuffer m_frame;
    Rasterizer m_rasterizer;
};

// The inline move of a corner gives the bits the matrix's own does, so a face lands on the
// very pixels and depths it did: many points, far and near, under a few turned and stretched
// moves.
TEST(RasterizerMoveTest, MovingAPointGivesTheMatrixsOwnBits) {
    const Matrix4x4 moves[] = {
        Matrix4x4::TRS({1.5f, -2.25f, 30.1f}, Quaternion::Euler(12.5f, 33.3f, -7.1f),
                       {0.3f, 1.7f, 2.9f}),
        Matrix4x4::TRS({-1e3f, 0.001f, 7.7f}, Quaternion::Euler(-89.9f, 0.1f, 179.3f),
                       {1e-3f, 3.3f, 0.77f})};
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<float>(seed >> 8) / (1 << 24) - 0.5f) * 200;
    };
    int differing = 0;
    for (const Matrix4x4& m : moves) {
        for (int i = 0; i < 1000; ++i) {
            const Vector3 p{next(), next(), next()};
            const Vector3 moved = Rasterizer::MovePoint(m, p), own = m.MultiplyPoint(p);
            differing += std::memcmp(&moved, &own, sizeof own) != 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(RasterizerTest, CoversThePixelsWhoseCentresLieInside) {
    // Corners on the screen at (8, 8), (56, 8), (8, 56): inside means x + y < 64.
    Draw(At(8, 8, 10), At(56, 8, 10), At(8, 56, 10), Red);
    struct Case {
        int x, y;
        bool covered;
    };
    const Case cases[] = {{8, 8, true},    {10, 50, true}, {50, 10, true}, {31, 31, true},
                          {32, 32, false}, {7, 20, false}, {20, 7, false}, {56, 8, false},
                          {60, 60, false}, {54, 8, true},  {8, 54, true},  {0, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PixelAt(c.x, c.y) == Red, c.covered) << c.x << "," << c.y;
    }
}

TEST_F(RasterizerTest, PlusXIsRightAndPlusYIsUp) {
    // A small triangle up and to the right of the view's centre.
    Draw({1, 1, 5}, {3, 1, 5}, {1, 3, 5}, Red);
    EXPECT_EQ(PixelAt(Size / 2 + 10, Size / 2 - 10), Red);
    EXPECT_EQ(PixelAt(Size / 2 - 10, Size / 2 - 10), Background);
    EXPECT_EQ(PixelAt(Size / 2 + 10, Size / 2 + 10), Background);
}

TEST_F(RasterizerTest, TheNearerFaceWinsInEitherOrder) {
    for (bool nearFirst : {false, true}) {
        m_frame.Clear(Background);
        auto drawAt = [this](float depth, Color color) {
            Draw(At(0, 0, depth), At(64, 0, depth), At(0, 64, depth), color);
        };
        if (nearFirst) {
            drawAt(5, Green);
            drawAt(20, Red);
        } else {
            drawAt(20, Red);
            drawAt(5, Green);
        }
        EXPECT_EQ(PixelAt(10, 10), Green) << "near first " << nearFirst;
        EXPECT_NEAR(m_frame.InverseDepth(10, 10), 1.0f / 5, 1e-4f);
    }
}

TEST_F(RasterizerTest, ADepthSlopeIsTestedPerPixel) {
    // A tilted face crossing a flat one at depth 10: each wins where it is nearer.
    Draw(At(0, 0, 10), At(64, 0, 10), At(0, 64, 10), Red);
    Draw(At(0, 0, 5), At(64, 0, 20), At(0, 64, 5), Green);
    EXPECT_EQ(PixelAt(4, 4), Green);
    EXPECT_EQ(PixelAt(50, 4), Red);
}

// Rows filled four at a time, each in a lane, give every pixel the very depth and colour it
// gets when its row is filled alone (a band of one row at a time), fogged or not: where two
// surfaces cross, a depth rounded otherwise would show the other one.
TEST_F(RasterizerTest, RowsFilledSideBySideTakeTheDepthsOfRowsFilledAlone) {
    for (bool fogged : {false, true}) {
        SCOPED_TRACE(fogged ? "fogged" : "clear");
        if (fogged) {
            UseWhiteFog();
        }
        Rasterizer::FaceList faces;
        m_rasterizer.KeepIn(&faces);
        // Rows of many lengths, receding along them and down the face, up to the right edge.
        Draw(At(1, 0, 4), At(64, 3, 30), At(3, 61, 9), Red);
        Draw(At(5, 2, 6), At(60, 1, 7), At(20, 64, 25), Green);
        m_rasterizer.KeepIn(nullptr);
        Framebuffer alone(Size, Size);
        alone.Clear(Background);
        Rasterizer byRow(alone);
        byRow.SetCamera(SquareCamera());
        if (fogged) {
            RenderSettings fog;
            fog.Fog = true;
            fog.FogColor = Color::White();
            fog.FogDensity = 0.05f;
            byRow.SetFog(fog);
        }
        m_frame.Clear(Background);
        m_rasterizer.Fill(faces, 0, Size);
        for (int y = 0; y < Size; ++y) {
            byRow.Fill(faces, y, y + 1);
        }
        int differing = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const float together = m_frame.InverseDepth(x, y),
                            single = alone.InverseDepth(x, y);
                differing += std::memcmp(&together, &single, sizeof together) != 0 ||
                             m_frame.Pixel(x, y) != alone.Pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(RasterizerTest, FogMovesFarColoursTowardTheFogColour) {
    UseWhiteFog();
    Draw(At(0, 0, 4), At(32, 0, 4), At(0, 32, 4), Red);
    Draw(At(32, 32, 40), At(64, 32, 40), At(32, 64, 40), Red);
    Color nearPixel = PixelAt(4, 4);
    Color farPixel = PixelAt(36, 36);
    EXPECT_NEAR(nearPixel.g, 1 - std::exp(-0.05f * 4), 0.02f);
    EXPECT_NEAR(farPixel.g, 1 - std::exp(-0.05f * 40), 0.02f);
    EXPECT_GT(farPixel.g, nearPixel.g + 0.5f);
    EXPECT_FLOAT_EQ(farPixel.r, 1);
}

// A table of fog weights kept from one rasterizer to the next serves while the fog stays, and
// is made again when its density or mode changes.
TEST_F(RasterizerTest, AKeptFogTableFollowsTheFog) {
    struct Step {
        float density;
        FogMode mode;
    };
    const Step steps[] = {{0.05f, FogMode::Exponential},
                          {0.05f, FogMode::Exponential},
                          {0.01f, FogMode::Exponential},
                          {0.01f, FogMode::ExponentialSquared}};
    Rasterizer::FogTable kept;
    constexpr float Depth = 40;
    for (const Step& step : steps) {
        RenderSettings fog;
        fog.Fog = true;
        fog.FogColor = Color::White();
        fog.FogDensity = step.density;
        fog.Mode = step.mode;
        Rasterizer rasterizer(m_frame);
        rasterizer.SetCamera(SquareCamera());
        rasterizer.SetLight({0, -1, 0}, Color::White(), 1, 1);
        rasterizer.SetFog(fog, kept);
        m_frame.Clear(Background);
        rasterizer.DrawTriangle(At(0, 0, Depth), At(64, 0, Depth), At(0, 64, Depth), {0, 0, -1},
                                Red, false);
        const float density = step.density * Depth;
        const float visible = step.mode == FogMode::ExponentialSquared
                                  ? std::exp(-density * density)
                                  : std::exp(-density);
        EXPECT_NEAR(PixelAt(4, 4).g, 1 - visible, 0.01f)
            << "density " << step.density << ", mode " << static_cast<int>(step.mode);
    }
}

TEST_F(RasterizerTest, FogFollowsTheDepthAlongARow) {
    UseWhiteFog();
    // Its top edge recedes from 4 m at the left to 40 m at the right; one over the depth is
    // linear across the screen.
    Draw(At(0, 0, 4), At(64, 0, 40), At(0, 64, 4), Red);
    for (int x = 0; x < 56; x += 5) {
        float depth = 1 / (0.25f - 0.225f * (static_cast<float>(x) + 0.5f) / Size);
        EXPECT_NEAR(PixelAt(x, 2).g, 1 - std::exp(-0.05f * depth), 0.02f) << "x " << x;
    }
}

// Every pixel of a row whose fog changes along it takes the fog's weight at its own depth (as
// kept in the depth buffer), wherever it lies in the row, give or take the level of each
// channel a row that changes little may be off by when it takes one weight: the renderer keeps
// the weights in a table of 16384 steps of one over the depth, from 0 to 2.
TEST_F(RasterizerTest, EachPixelTakesTheFogOfItsOwnDepth) {
    constexpr int TableSize = 16384;
    constexpr float TableRange = 2;
    constexpr int Levels = 1;
    UseWhiteFog();
    // Rows of every length from the second column, the top one reaching the right edge.
    Draw(At(1, 0, 4), At(64, 0, 40), At(1, 64, 4), Red);
    int checked = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float inverseDepth = m_frame.InverseDepthRow(y)[x];
            if (inverseDepth <= 0) {
                continue;
            }
            const int step = static_cast<int>(inverseDepth * (TableSize / TableRange));
            const float stepDepth = (static_cast<float>(step) + 0.5f) * TableRange / TableSize;
            const auto weight =
                static_cast<uint32_t>(m_rasterizer.FogAmount(1 / stepDepth) * 256 + 0.5f);
            const uint32_t expected = Framebuffer::Blend(Framebuffer::Pack(Red),
                                                         Framebuffer::Pack(Color::White()), weight);
            const uint32_t pixel = m_frame.Pixel(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                const int got = static_cast<int>(pixel >> shift & 0xFF);
                const int wanted = static_cast<int>(expected >> shift & 0xFF);
                ASSERT_LE(std::abs(got - wanted), Levels) << "x " << x << " y " << y;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, Size * Size / 3);
}

TEST_F(RasterizerTest, ClipsAtTheNearPlane) {
    // Reaches from behind the camera to well in front of it, and past the picture's edges.
    Draw({-50, -1, -10}, {50, -1, -10}, {0, -1, 30}, Red);
    EXPECT_EQ(PixelAt(Size / 2, Size - 2), Red);
    EXPECT_EQ(PixelAt(Size / 2, 2), Background);
    // Wholly behind: nothing at all.
    m_frame.Clear(Background);
    Draw({-5, -5, -1}, {5, -5, -1}, {0, 5, -2}, Red);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            ASSERT_EQ(PixelAt(x, y), Background) << x << "," << y;
        }
    }
}

TEST_F(RasterizerTest, BackFacesAreSkippedOnlyWhenAsked) {
    // Normal along +z: turned away from a camera looking along +z.
    auto drawAway = [this](bool cull) {
        m_rasterizer.DrawTriangle(At(0, 0, 10), At(64, 0, 10), At(0, 64, 10), {0, 0, 1}, Red, cull);
    };
    drawAway(true);
    EXPECT_EQ(PixelAt(10, 10), Background);
    drawAway(false);
    EXPECT_EQ(PixelAt(10, 10), Red);
}

TEST_F(RasterizerTest, SeeThroughFacesBlendWithoutHidingWhatIsBehind) {
    Draw(At(0, 0, 10), At(64, 0, 10), At(0, 64, 10), Red);
    Draw(At(0, 0, 5), At(64, 0, 5), At(0, 64, 5), {0, 1, 0, 0.5f});
    Color mixed = PixelAt(10, 10);
    EXPECT_NEAR(mixed.r, 0.5f, 0.02f);
    EXPECT_NEAR(mixed.g, 0.5f, 0.02f);
    EXPECT_NEAR(m_frame.InverseDepth(10, 10), 1.0f / 10, 1e-4f);
}

// Every pixel under a see-through face is the one blend of its colour over what was there, in
// rows of every length, up to the right edge, over many colours.
TEST_F(RasterizerTest, ASeeThroughFaceBlendsEachPixelAsOneBlendDoes) {
    // Strips of many colours under it.
    for (int strip = 0; strip < Size / 4; ++strip) {
        const float top = static_cast<float>(strip * 4), bottom = top + 4;
        const float k = static_cast<float>(strip) / (Size / 4);
        const Color ground{k, 1 - k, std::fmod(k * 7, 1.0f), 1};
        Draw(At(0, top, 10), At(64, top, 10), At(0, bottom, 10), ground);
        Draw(At(64, top, 10), At(64, bottom, 10), At(0, bottom, 10), ground);
    }
    std::vector<uint32_t> before;
    for (int y = 0; y < Size; ++y) {
        before.insert(before.end(), m_frame.Row(y), m_frame.Row(y) + Size);
    }
    const Color glass{0.9f, 0.1f, 0.55f, 0.3f};
    Draw(At(1, 0, 5), At(64, 2, 5), At(2, 63, 5), glass);
    const uint32_t over = Framebuffer::Pack(glass);
    const uint32_t alpha = Framebuffer::Level(glass.a, 256);
    int covered = 0, wrong = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const uint32_t under = before[static_cast<size_t>(y) * Size + x];
            if (m_frame.Pixel(x, y) != under) {
                ++covered;
                wrong += m_frame.Pixel(x, y) != Framebuffer::Blend(under, over, alpha);
            }
        }
    }
    EXPECT_GT(covered, Size * Size / 3);
    EXPECT_EQ(wrong, 0);
}

TEST_F(RasterizerTest, FacesTowardTheLightAreBrighter) {
    m_rasterizer.SetLight({0, 0, 1}, Color::White(), 1, 0.4f);
    m_rasterizer.DrawTriangle(At(0, 0, 10), At(32, 0, 10), At(0, 32, 10), {0, 0, -1}, Red, true);
    m_rasterizer.DrawTriangle(At(32, 32, 10), At(64, 32, 10), At(32, 64, 10),
                              Vector3{1, 0, -1}.Normalized(), Red, true);
    EXPECT_NEAR(PixelAt(4, 4).r, 1, 0.01f);
    EXPECT_NEAR(PixelAt(36, 36).r, 0.4f + 0.6f * std::sqrt(0.5f), 0.01f);
}

TEST_F(RasterizerTest, GlowingFacesKeepTheirColourInTheDark) {
    // The light shines away from the face: only the ambient share lights it.
    m_rasterizer.SetLight({0, 0, -1}, Color::White(), 1, 0.25f);
    struct Case {
        float emission;
        float red;
    };
    for (Case c : {Case{0, 0.25f}, Case{0.5f, 0.625f}, Case{1, 1}}) {
        m_frame.Clear(Background);
        m_rasterizer.SetEmission(c.emission);
        Draw(At(0, 0, 10), At(64, 0, 10), At(0, 64, 10), Red);
        EXPECT_NEAR(PixelAt(4, 4).r, c.red, 0.01f) << "emission " << c.emission;
    }
}

TEST_F(RasterizerTest, ADepthBiasPutsAFaceOverTheFaceItLiesOn) {
    // Two faces of one plane, split differently, so without a bias their depths tie or cross.
    Draw(At(0, 0, 10), At(64, 0, 10), At(0, 64, 10), Red);
    Draw(At(64, 0, 10), At(64, 64, 10), At(0, 64, 10), Red);
    m_rasterizer.SetDepthBias(0.002f);
    Draw(At(0, 0, 10), At(64, 0, 10), At(64, 64, 10), Green);
    Draw(At(0, 0, 10), At(64, 64, 10), At(0, 64, 10), Green);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            ASSERT_EQ(PixelAt(x, y), Green) << x << "," << y;
        }
    }
    // Yet it stays behind anything really in front of it.
    Draw(At(0, 0, 9.9f), At(64, 0, 9.9f), At(0, 64, 9.9f), Red);
    m_rasterizer.SetDepthBias(0);
    EXPECT_EQ(PixelAt(4, 4), Red);
}

// A mask of two texels: full on the left, empty on the right.
CoverageMask HalfMask() {
    return CoverageMask{2, 1, {255, 0}};
}

TEST_F(RasterizerTest, AMaskLaysItsCoverageOnItsQuad) {
    // The quad fills the picture at depth 10; across runs to the right, down runs down.
    const Vector3 origin = At(0, 0, 10), across = At(64, 0, 10) - origin;
    const Vector3 down = At(0, 64, 10) - origin;
    m_rasterizer.DrawMask(HalfMask(), origin, across, down, Red);
    EXPECT_EQ(PixelAt(4, 32), Red);
    EXPECT_EQ(PixelAt(60, 32), Background);
    // Between the texels coverage blends.
    EXPECT_NEAR(PixelAt(32, 32).r, 0.5f, 0.05f);
    EXPECT_NEAR(m_frame.InverseDepth(4, 32), 0, 1e-6f) << "a mask leaves the depth alone";
}

TEST_F(RasterizerTest, AMaskFollowsPerspectiveOnATiltedQuad) {
    // Left half full: from depth 5 at the left edge to 20 at the right, the world's middle is
    // seen at x = 51, not halfway across the picture.
    CoverageMask mask{8, 1, {255, 255, 255, 255, 0, 0, 0, 0}};
    const Vector3 origin = At(0, 0, 5);
    m_rasterizer.DrawMask(mask, origin, At(64, 0, 20) - origin, At(0, 64, 5) - origin, Red);
    EXPECT_EQ(PixelAt(44, 8), Red);
    EXPECT_EQ(PixelAt(56, 8), Background);
}

TEST_F(RasterizerTest, AMaskIsHiddenByNearerFacesAndNotDrawnFromBehind) {
    const Vector3 origin = At(0, 0, 10), across = At(64, 0, 10) - origin;
    const Vector3 down = At(0, 64, 10) - origin;
    // Mirrored, its readable side faces away from the camera.
    m_rasterizer.DrawMask(HalfMask(), origin + across, -across, down, Red);
    EXPECT_EQ(PixelAt(60, 32), Background);
    EXPECT_EQ(PixelAt(4, 32), Background);
    Draw(At(0, 0, 5), At(32, 0, 5), At(0, 32, 5), Green);
    m_rasterizer.DrawMask(HalfMask(), origin, across, down, Red);
    EXPECT_EQ(PixelAt(4, 4), Green);
    EXPECT_EQ(PixelAt(4, 50), Red);
}

}  // namespace
}  // namespace Zandrel
