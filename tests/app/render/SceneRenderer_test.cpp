/*
 * Checks what SceneRenderer puts into a framebuffer by reading pixels back: meshes, the track
 * ribbon, world texts, effects and interface forms, and that four threads draw what one does. The
 * small scenes place objects before a camera at the origin, draw, and compare counts or positions
 * with values worked out from the camera's focal length. The text tests load the font first, the
 * form tests write a layout to disk, and the thread tests play a real session to a chosen moment.
 * Most checks take the top left pixel as background, so a scene must leave that corner free.
 */
#include "app/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "app/render/CameraLookAt.h"
#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "flow/Game.h"
#include "flow/GameBase.h"
#include "flow/GameComponents.h"
#include "items/Effect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Presets.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/framework/FontManager.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIManager.h"
#include "platform/spline/Spline.h"
#include "platform/ui/UICanvas.h"
#include "player/PlayerBody.h"
#include "support/TestScratchDir.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

constexpr int SceneWidth = 90;
constexpr int SceneHeight = 160;
const Color Body{0.2f, 0.4f, 0.9f, 1};

// A scene of one object in front of a camera at the origin looking along +z.
class SceneRendererTest : public ::testing::Test {
protected:
    // The camera and the frame share one size, so pixel positions can be worked out from
    // FocalPixels and the frame's centre.
    SceneRendererTest() : m_frame(SceneWidth, SceneHeight) {
        m_camera.Width = SceneWidth;
        m_camera.Height = SceneHeight;
    }

    MeshRenderer& AddMesh(GameObject& object, MeshKind kind, Color color) {
        auto* mesh = object.AddComponent<MeshRenderer>();
        mesh->Kind = kind;
        mesh->Material.SetColor(color);
        return *mesh;
    }

    SkinnedMeshRenderer& AddBody() {
        GameObject* body = m_engine.CreateGameObject("ManMesh");
        body->transform()->SetPosition({0, 0, 8});
        auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
        skinned->Kind = MeshKind::Capsule;
        // No mesh file is loaded, so the number of shapes is set by hand, before a test gives any
        // of them a weight.
        skinned->BlendShapeCount = PlayerBody::ShapeCount;
        skinned->Material.SetColor(Body);
        return *skinned;
    }

    // Pixels that differ from the background.
    int Covered() {
        m_renderer.Draw(m_engine, m_camera, m_frame);
        // The corner stands for the background, so an object that reached it would turn the count
        // round. The drawn picture stays in m_frame, where tests read single pixels after calling
        // Covered.
        uint32_t background = m_frame.Pixel(0, 0);
        int count = 0;
        for (int y = 0; y < SceneHeight; ++y) {
            for (int x = 0; x < SceneWidth; ++x) {
                count += m_frame.Pixel(x, y) != background;
            }
        }
        return count;
    }

    Engine m_engine;
    Camera m_camera;
    Framebuffer m_frame;
    SceneRenderer m_renderer;
};

TEST_F(SceneRendererTest, BlendShapesWidenAndThinTheBody) {
    SkinnedMeshRenderer& body = AddBody();
    int plain = Covered();
    ASSERT_GT(plain, 100);
    body.SetBlendShapeWeight(PlayerBody::FullnessShape, 100);
    int full = Covered();
    // Set back to zero first, so the thin body is measured without the wide shape mixed in.
    body.SetBlendShapeWeight(PlayerBody::FullnessShape, 0);
    body.SetBlendShapeWeight(PlayerBody::LossPulseShape, 100);
    int thin = Covered();
    // Integer bounds of 130 and 70 percent: a plain body of 200 pixels has to grow past 260 and
    // shrink below 140.
    EXPECT_GT(full, plain * 13 / 10);
    EXPECT_LT(thin, plain * 7 / 10);
}

TEST_F(SceneRendererTest, ADissolvingBodyFadesThenGoes) {
    SkinnedMeshRenderer& body = AddBody();
    int shown = Covered();
    uint32_t solid = m_frame.Pixel(SceneWidth / 2, SceneHeight / 2);
    body.Material.SetFloat(PlayerBody::DissolveValue, 0.5f);
    // Half dissolved, the body still covers as many pixels, so it fades by blending and not by
    // dropping pixels. Covered also redraws the frame, so it has to run before the pixel below is
    // read.
    EXPECT_EQ(Covered(), shown);
    uint32_t faded = m_frame.Pixel(SceneWidth / 2, SceneHeight / 2);
    EXPECT_NE(faded, solid);
    // Unlike both the solid colour and the background, so the pixel must be a mix of the two.
    EXPECT_NE(faded, m_frame.Pixel(0, 0));
    body.Material.SetFloat(PlayerBody::DissolveValue, 1);
    // At 1 the body leaves no trace at all, not even a faint one.
    EXPECT_EQ(Covered(), 0);
}

// Both boxes cover the picture's centre, one pure red and one pure green, so the channels of the
// centre pixel tell which is seen. Shading may darken a colour, hence the loose 0.3, but a channel
// that is zero in the material stays exactly zero.
TEST_F(SceneRendererTest, InactiveObjectsAreNotDrawnAndTheNearerHides) {
    GameObject* far = m_engine.CreateGameObject("Far");
    far->transform()->SetPosition({0, 0, 20});
    far->transform()->SetLocalScale({8, 8, 1});
    AddMesh(*far, MeshKind::Box, {1, 0, 0, 1});
    GameObject* near = m_engine.CreateGameObject("Near");
    near->transform()->SetPosition({0, 0, 6});
    AddMesh(*near, MeshKind::Box, {0, 1, 0, 1});
    m_renderer.Draw(m_engine, m_camera, m_frame);
    Color centre = Framebuffer::Unpack(m_frame.Pixel(SceneWidth / 2, SceneHeight / 2));
    EXPECT_GT(centre.g, 0.3f);
    EXPECT_EQ(centre.r, 0);
    // Hiding the near box must bring back the far one, which shows that it was merely covered
    // before.
    near->SetActive(false);
    m_renderer.Draw(m_engine, m_camera, m_frame);
    centre = Framebuffer::Unpack(m_frame.Pixel(SceneWidth / 2, SceneHeight / 2));
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_EQ(centre.g, 0);
}

TEST_F(SceneRendererTest, TheTrackIsARibbonOfItsWidthAlongTheSpline) {
    GameObject* track = m_engine.CreateGameObject("Track");
    AddMesh(*track, MeshKind::Ribbon, {0.9f, 0.9f, 0.8f, 1});
    auto* spline = track->AddComponent<Spline>();
    spline->Points = {{0, -2, 0}, {0, -2, 10}, {0, -2, 30}};
    spline->Refresh();
    auto* presets = track->AddComponent<Presets>();
    // Measures the ribbon along one row. It lies 2 below the camera, so its part 10 ahead appears
    // 2 / 10 of the focal length under the centre. With a focal length of 100 pixels that is row
    // 80 + 20 = 100, where a width of 2 covers 20 pixels.
    auto widthOnScreen = [this](float width, Presets& presets) {
        // Set anew for each measurement on the same object, so the second one also shows that a
        // changed width is not missed by the next draw.
        presets.Set("Width", width);
        m_renderer.Draw(m_engine, m_camera, m_frame);
        // The row that sees the track at 10 ahead of the camera.
        int y = SceneHeight / 2 + static_cast<int>(2.0f / 10 * m_camera.FocalPixels());
        uint32_t background = m_frame.Pixel(0, 0);
        int covered = 0;
        for (int x = 0; x < SceneWidth; ++x) {
            covered += m_frame.Pixel(x, y) != background;
        }
        return covered;
    };
    // At 10 ahead a unit is FocalPixels / 10 pixels wide.
    float pixelsPerUnit = m_camera.FocalPixels() / 10;
    // Two pixels of tolerance leave room for a partly covered pixel at either edge and for the
    // rounding of the row.
    EXPECT_NEAR(widthOnScreen(2, *presets), 2 * pixelsPerUnit, 2);
    EXPECT_NEAR(widthOnScreen(4, *presets), 4 * pixelsPerUnit, 2);
}

// The pixels of mostly red ink over the light background, and the box around them.
struct Ink {
    int Count = 0;
    // Starts inside out and, unlike the exclusive edges of many boxes, ends on the last ink pixel
    // itself, hence the + 1 below. With no ink Across and Tall are hugely negative, so Count has
    // to be checked before they are used.
    int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
    int Across() const { return Right - Left + 1; }
    int Tall() const { return Bottom - Top + 1; }
};

// Over a background whose red and green are equal, pure red blended in at coverage a leaves red
// above green by just a. So a pixel counts as ink once somewhat more than a quarter of it is
// covered.
bool IsInk(uint32_t pixel) {
    Color c = Framebuffer::Unpack(pixel);
    return c.r > c.g + 0.25f;
}

// The limits are inclusive and clamped to the frame, so the defaults take in the whole picture and
// a caller may pass edges taken straight from another Ink. Neighbouring areas that share a limit
// both count that row or column.
Ink InkOf(const Framebuffer& frame, int left = 0, int top = 0, int right = 1 << 20,
          int bottom = 1 << 20) {
    Ink ink;
    for (int y = std::max(top, 0); y <= std::min(bottom, frame.Height() - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, frame.Width() - 1); ++x) {
            if (IsInk(frame.Pixel(x, y))) {
                ++ink.Count;
                ink.Left = std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
                ink.Top = std::min(ink.Top, y);
                ink.Bottom = std::max(ink.Bottom, y);
            }
        }
    }
    return ink;
}

// At Size 1 a line is one unit tall, so at distance d it takes FocalPixels / d pixels on the
// screen; the tests below work from that.
TextMesh& AddText(GameObject& object, std::string text) {
    auto* mesh = object.AddComponent<TextMesh>();
    mesh->Text = std::move(text);
    mesh->Size = 1;
    mesh->Color = {1, 0, 0, 1};
    return *mesh;
}

// World texts in the text font, loaded from the shipped assets as the game loads it.
class SceneRendererTextTest : public SceneRendererTest {
protected:
    void SetUp() override {
        // The components work on the fixture's own engine, so TearDown has to destroy them before
        // the fixture's members go.
        GameComponents::Create(
            {std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", {}, &m_engine});
        std::string error;
        ASSERT_TRUE(GameEntry::Font().LoadFont("LiberationSans SDF", error)) << error;
    }
    void TearDown() override { GameComponents::Destroy(); }
};

TEST_F(SceneRendererTextTest, ATextIsDrawnInItsColourOnItsPlaneTheRightWayRound) {
    GameObject* label = m_engine.CreateGameObject("Label");
    label->transform()->SetPosition({0, 0, 5});
    AddText(*label, "L");
    m_renderer.Draw(m_engine, m_camera, m_frame);
    const Ink ink = InkOf(m_frame);
    ASSERT_GT(ink.Count, 20);
    int solid = 0;
    for (int y = ink.Top; y <= ink.Bottom; ++y) {
        for (int x = ink.Left; x <= ink.Right; ++x) {
            // An exact match, so the blended pixels along the letter's edges do not count, and
            // neither would a letter darkened by shading.
            solid += m_frame.Pixel(x, y) == Framebuffer::Pack({1, 0, 0, 1});
        }
    }
    EXPECT_GT(solid, 10) << "unlit, in its own colour where it covers a pixel whole";
    // A line is Size units tall; the letter's ink a good part of it, centred on the object.
    const float line = m_camera.FocalPixels() / 5;
    EXPECT_LT(ink.Tall(), line);
    EXPECT_GT(ink.Tall(), line / 2);
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0f, SceneHeight / 2.0f, line / 2);
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0f, SceneWidth / 2.0f, line / 2);
    // An L: its upright on the left from top to bottom, nothing at the top right.
    const int third = ink.Left + ink.Across() / 3, middle = ink.Top + ink.Tall() / 2;
    // The letter's box is cut into a left third, a right third and two halves. Ink on the left in
    // both halves and at the bottom right, with none at the top right, rules out a mirrored or
    // upside-down L.
    EXPECT_GT(InkOf(m_frame, ink.Left, ink.Top, third, middle).Count, 5);
    EXPECT_GT(InkOf(m_frame, ink.Left, middle, third, ink.Bottom).Count, 5);
    EXPECT_GT(InkOf(m_frame, ink.Right - ink.Across() / 3, middle, ink.Right, ink.Bottom).Count, 3);
    EXPECT_EQ(InkOf(m_frame, ink.Right - ink.Across() / 3, ink.Top, ink.Right, middle).Count, 0);

    // Seen from behind it is not drawn.
    label->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    m_renderer.Draw(m_engine, m_camera, m_frame);
    // The half turn leaves the label in the same place, so the ink can have gone just because its
    // back faces the camera.
    EXPECT_EQ(InkOf(m_frame).Count, 0);
}

TEST_F(SceneRendererTextTest, ATextOfTwoLinesStandsTwoLinesTall) {
    GameObject* label = m_engine.CreateGameObject("Hint");
    label->transform()->SetPosition({0, 0, 6});
    TextMesh& text = AddText(*label, "H");
    m_renderer.Draw(m_engine, m_camera, m_frame);
    const Ink one = InkOf(m_frame);
    // The same component gets a new text, so the second draw must not reuse what was laid out for
    // the first.
    text.Text = "H\nH";
    m_renderer.Draw(m_engine, m_camera, m_frame);
    const Ink two = InkOf(m_frame);
    ASSERT_GT(one.Count, 10);
    // Twice the ink within a fifth of one letter: if one H has 50 pixels, two may have 90 to 110.
    EXPECT_NEAR(two.Count, 2 * one.Count, one.Count / 5);
    EXPECT_NEAR(two.Across(), one.Across(), 1);
    // The second line one line height under the first.
    const float line = m_camera.FocalPixels() / 6;
    EXPECT_NEAR(two.Tall(), one.Tall() + line, 2);
}

TEST_F(SceneRendererTextTest, AThinStrokeSeenAtASlantNeverDropsOut) {
    // A dash lying on the ground, seen from low down 10 m off: its stroke is well under a
    // pixel tall on the screen, so without care it falls between the mask's samples.
    GameObject* label = m_engine.CreateGameObject("Num");
    // Turned a quarter about the x axis, the text lies flat and faces up towards the camera, which
    // stands 1.2 above the ground.
    label->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    AddText(*label, "-");
    Framebuffer frame(360, 640);
    Camera camera;
    camera.Width = frame.Width();
    camera.Height = frame.Height();
    float least = 1e9f, most = 0;
    // Sixteen steps of 0.011 move the camera 0.165 closer in all, small enough that the dash's
    // size hardly changes but its place among the pixel rows does.
    for (int step = 0; step < 16; ++step) {
        TestSupport::LookAt(camera, {0, 1.2f, -10 + 0.011f * static_cast<float>(step)}, {0, 0, 0});
        m_renderer.Draw(m_engine, camera, frame);
        const Color background = Framebuffer::Unpack(frame.Pixel(0, 0));
        float ink = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                Color c = Framebuffer::Unpack(frame.Pixel(x, y));
                // Sums how far each pixel is from the background instead of counting pixels, so a
                // faint stroke weighs as much as its coverage. A stroke spread thinly over two
                // rows then measures about the same as one filling a single row.
                ink += std::abs(c.r - background.r) + std::abs(c.g - background.g);
            }
        }
        least = std::min(least, ink);
        most = std::max(most, ink);
    }
    // Makes sure the dash was seen at all before its strongest and weakest pictures are compared.
    EXPECT_GT(most, 1);
    EXPECT_GT(least, most / 2) << "the dash fades in and out as the camera creeps on";
}

TEST_F(SceneRendererTest, APlaneOnTheTrackKeepsItsColourAsTheCameraMoves) {
    GameObject* track = m_engine.CreateGameObject("Track");
    AddMesh(*track, MeshKind::Ribbon, {0.9f, 0.9f, 0.8f, 1});
    auto* spline = track->AddComponent<Spline>();
    // Here the spline runs at height 0, so the ribbon is drawn at RibbonLift, the same height the
    // pool is given below.
    spline->Points = {{0, 0, 0}, {0, 0, 40}};
    spline->Refresh();
    track->AddComponent<Presets>()->Set("Width", 6.0f);
    // A glowing pool lying exactly on the drawn track, as a level's magma does.
    GameObject* pool = m_engine.CreateGameObject("Magma");
    pool->transform()->SetPosition({0, SceneRenderer::RibbonLift, 20});
    pool->transform()->SetLocalScale({3, 1, 6});
    // Full emission makes the pool show its own colour whatever the light, so the pixels can be
    // compared exactly. The two surfaces share one plane, so if their depths alone decided,
    // rounding could let the track show through in places that shift with the camera.
    AddMesh(*pool, MeshKind::Plane, {1, 0.5f, 0.1f, 1})
        .Material.SetFloat(MeshRenderer::EmissionProperty, 1);
    const uint32_t glow = Framebuffer::Pack({1, 0.5f, 0.1f, 1});
    // About ten camera positions, each slightly to the side, higher and further back, so that the
    // depths round differently every time.
    for (float step = 0; step < 1; step += 0.1f) {
        TestSupport::LookAt(m_camera, {0.05f * step, 3 + 0.07f * step, 10 - 0.3f * step},
                            {0, 0, 20});
        m_renderer.Draw(m_engine, m_camera, m_frame);
        // Well inside the pool, which is seen round the picture's centre.
        for (int y = SceneHeight / 2 - 8; y <= SceneHeight / 2 + 8; ++y) {
            for (int x = SceneWidth / 2 - 12; x <= SceneWidth / 2 + 12; ++x) {
                // Asserts instead of expecting, so the test stops at the first wrong pixel and
                // does not report up to 425 of them for each position.
                ASSERT_EQ(m_frame.Pixel(x, y), glow) << x << "," << y << " step " << step;
            }
        }
    }
}

TEST_F(SceneRendererTest, WhereNothingIsDrawnTheBackgroundShows) {
    m_engine.RenderSettings().BackgroundColor = {1, 0, 0, 1};
    m_renderer.Draw(m_engine, m_camera, m_frame);
    // Opposite corners must agree, so the background is one flat colour across the picture.
    EXPECT_EQ(m_frame.Pixel(0, 0), m_frame.Pixel(SceneWidth - 1, SceneHeight - 1));
    Color corner = Framebuffer::Unpack(m_frame.Pixel(0, 0));
    EXPECT_EQ(corner.r, 1);
    EXPECT_EQ(corner.g, 0);
}

// An effect that stays until hidden bursts once a second: its particles leave the centre,
// spread and fade.
TEST_F(SceneRendererTest, AnEffectIsABurstThatSpreadsAndFades) {
    GameObject* effect = m_engine.CreateGameObject("Effect");
    effect->transform()->SetPosition({0, 0, 8});
    effect->AddComponent<Effect>();
    // The look sits on a child of the object that carries the Effect, so hiding the parent later
    // hides the burst as well.
    GameObject* look = m_engine.CreateGameObject("Burst", effect->transform());
    auto* presets = look->AddComponent<Presets>();
    presets->Set("Color", std::string("#FF8000"));
    presets->Set("Count", 8.0f);
    presets->Set("Spread", 2.0f);
    presets->Set("Size", 0.5f);

    // Measured before any tick, while the particles still lie on top of one another; the centre
    // pixel read next comes from this same draw.
    int start = Covered();
    EXPECT_GT(start, 0);
    uint32_t centre = m_frame.Pixel(SceneWidth / 2, SceneHeight / 2);
    m_engine.Tick(0.3f);
    int spread = Covered();
    EXPECT_GT(spread, start * 2);
    // Flown apart, the particles leave the centre empty.
    EXPECT_NE(m_frame.Pixel(SceneWidth / 2, SceneHeight / 2), centre);
    // 0.3 + 0.69 = 0.99 seconds, just before the next burst is due, when the particles must have
    // faded to nothing.
    m_engine.Tick(0.69f);
    EXPECT_EQ(Covered(), 0);

    effect->SetActive(false);
    // Now at 1.01 seconds, past the start of the next burst. Had the effect not been hidden, fresh
    // particles would cover some pixels, so the zero below comes from hiding and not from fading.
    m_engine.Tick(0.02f);
    EXPECT_EQ(Covered(), 0);
}

// As a burst starts, its particles lie on its centre at their starting size.
TEST_F(SceneRendererTest, ABurstStartsOnItsCentreAtItsSize) {
    const Vector3 centre{1, 0.5f, 8};
    GameObject* effect = m_engine.CreateGameObject("Effect");
    effect->transform()->SetPosition(centre);
    effect->AddComponent<Effect>();
    auto* presets =
        m_engine.CreateGameObject("Burst", effect->transform())->AddComponent<Presets>();
    presets->Set("Count", 8.0f);
    presets->Set("Size", 0.5f);

    // Draws the frame that the loop reads, and stops the test when nothing is covered, since the
    // averages below divide by the count.
    ASSERT_GT(Covered(), 0);
    const uint32_t background = m_frame.Pixel(0, 0);
    float sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < SceneHeight; ++y) {
        for (int x = 0; x < SceneWidth; ++x) {
            if (m_frame.Pixel(x, y) != background) {
                // Half a pixel is added to measure from pixel centres; without it the average
                // would sit half a pixel too far left and up.
                sumX += static_cast<float>(x) + 0.5f;
                sumY += static_cast<float>(y) + 0.5f;
                ++count;
            }
        }
    }
    const float focal = m_camera.FocalPixels();
    // Perspective moves a point by its offset times focal length over depth, and rows count
    // downwards, hence the minus for y. With a focal length of 160 pixels the centre (1, 0.5, 8)
    // would fall at 45 + 20 = 65 across and 80 - 10 = 70 down.
    EXPECT_NEAR(sumX / count, SceneWidth / 2.0f + centre.x * focal / centre.z, 1);
    EXPECT_NEAR(sumY / count, SceneHeight / 2.0f - centre.y * focal / centre.z, 1);
    // A sphere 0.5 m across.
    const float radius = 0.25f * focal / centre.z;
    // The area of a disc, within 30 percent. At that same focal length the radius is 5 pixels and
    // the area about 79, so counts from about 55 to 102 pass. Particles already flown apart would
    // cover more.
    EXPECT_NEAR(count, 3.14159f * radius * radius, 0.3f * 3.14159f * radius * radius);
}

}  // namespace
}  // namespace Zandrel

namespace Zandrel {
namespace {

constexpr int ScreenWidth = 720;
constexpr int ScreenHeight = 1280;

// Open forms over an empty scene: one with a layout (a red square in the lower left corner),
// one without.
class SceneRendererFormsTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        // The base comes first, then the layout is written, and the "Default" group exists before
        // a test opens a form in it. The layout anchors a 50 by 50 square to the lower left
        // corner. Bare.form gets no layout file, which is what makes it the form without one.
        GameDataFixture::SetUp();
        std::filesystem::create_directories(GameMainFile("UI/UIForms"));
        WriteFile(GameMainFile("UI/UIForms/Laid.form"),
                  "zandrel-layout 1\n"
                  "element Corner\n  anchors 0 0 0 0\n  pivot 0 0\n  size 50 50\n"
                  "  image\n    color #FF0000\n");
        CreateHub();
        GameEntry::UI().AddUIGroup("Default", 0);
    }

    Framebuffer Draw(int scale = 1) {
        Framebuffer frame(ScreenWidth * scale, ScreenHeight * scale);
        // A new renderer for each picture, so nothing carries over from an earlier draw. The
        // camera keeps its default size whatever the scale, since the scene has no meshes to see
        // through it.
        SceneRenderer().Draw(m_engine, Camera{}, frame);
        return frame;
    }

    Engine m_engine;
};

TEST_F(SceneRendererFormsTest, AFormWithALayoutIsDrawnFromItAndTheOthersAsPanels) {
    // Drawn before any form opens, as the reference for which pixels the forms change.
    Framebuffer empty = Draw();
    UIManager& ui = GameEntry::UI();
    ASSERT_NE(ui.OpenUIForm("Assets/GameMain/UI/UIForms/Laid.form", "Default"), 0);
    ASSERT_NE(ui.OpenUIForm("Assets/GameMain/UI/UIForms/Bare.form", "Default"), 0);
    Framebuffer forms = Draw();

    // Rows count from the top, so the square in the lower left corner spans rows 1230 to 1279, and
    // 1280 - 25 = 1255 lies in its middle.
    EXPECT_EQ(forms.Pixel(25, ScreenHeight - 25), 0xFF0000FFu);
    EXPECT_NE(empty.Pixel(25, ScreenHeight - 25), 0xFF0000FFu);
    // One panel, in the first place: the laid-out form gets none.
    constexpr int FirstPanel = 150, SecondPanel = 268;
    EXPECT_NE(forms.Pixel(ScreenWidth / 2, FirstPanel), empty.Pixel(ScreenWidth / 2, FirstPanel));
    // If the laid-out form took a panel too, the bare one would move to the second place, and this
    // pixel would differ from the empty picture.
    EXPECT_EQ(forms.Pixel(ScreenWidth / 2, SecondPanel), empty.Pixel(ScreenWidth / 2, SecondPanel));
}

TEST_F(SceneRendererFormsTest, APictureTwiceTheScreenDrawsTheFormTwiceAsLargeAndKeepsItsLayout) {
    UIManager& ui = GameEntry::UI();
    ASSERT_NE(ui.OpenUIForm("Assets/GameMain/UI/UIForms/Laid.form", "Default"), 0);
    Framebuffer frame = Draw(2);

    // At twice the size the square is 100 pixels wide: 95 from the corner is inside and 105
    // outside. Left at its usual 50, it would already miss the first point.
    EXPECT_EQ(frame.Pixel(95, 2 * ScreenHeight - 95), 0xFF0000FFu);
    EXPECT_NE(frame.Pixel(105, 2 * ScreenHeight - 105), 0xFF0000FFu);
    // Taps and widgets that follow the world still see the form laid out for the touch screen.
    UIFormLogic* form = ui.GetAllLoadedUIForms().front();
    UICanvas* canvas = UICanvas::RootOf(*form->transform());
    ASSERT_NE(canvas, nullptr);
    // Read after the large picture was drawn, so drawing at another size must not leave the canvas
    // laid out for that size.
    EXPECT_EQ(canvas->ScreenSize().x, m_engine.Touch().ScreenSize.x);
    EXPECT_EQ(canvas->ScreenSize().y, m_engine.Touch().ScreenSize.y);
}

// A moment of the shipped game: the saved record's level, and the seconds the autoplay finger
// plays it for once it is ready (none: the home screen, untouched).
struct MomentCase {
    const char* name;
    int level;
    float seconds;
    bool played;
    // Whether the battle's bars are shown by then.
    bool battle;
};

void PrintTo(const MomentCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneRendererThreadsTest : public ::testing::TestWithParam<MomentCase> {
protected:
    void SetUp() override {
        m_data = TestSupport::TestScratchDir("zandrel-threads");
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        const int level = GetParam().level;
        std::ofstream(m_data / "settings.json") << R"({"Setting.User": "{\"LevelIndex\":)" << level
                                                << R"(,\"UILevelIndex\":)" << level << R"(}"})";
    }
    void TearDown() override { std::filesystem::remove_all(m_data); }

    // The chain stops at the first missing part, so it can be called on the home screen, where it
    // gives false. A player alone is not enough; the game form must be open too.
    static bool LevelReady() {
        GameBase* mode = Game::GetInstance()->CurrentGame();
        return mode && mode->Player() && UIExtension::HasUIForm(UIFormId::GameForm);
    }

    std::filesystem::path m_data;
};

TEST_P(SceneRendererThreadsTest, FourThreadsDrawTheSamePictureAsOne) {
    const MomentCase& c = GetParam();
    GameSession session({std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", m_data});
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    Engine& engine = session.GetEngine();
    AutoplayFinger finger;
    int frame = 0;
    // Waits at most 120 frames, two seconds of game time, so a level that never gets ready fails
    // the check below instead of hanging. The home screen case skips the loop.
    for (; c.played && frame < 120 && !LevelReady(); ++frame) {
        session.Frame(1.0f / 60);
    }
    // Works both ways: a played case must have its level ready, and the home screen case must not
    // have slipped into one.
    ASSERT_EQ(LevelReady(), c.played);
    // Reset after the wait, so the finger starts from the level as it stands when play begins.
    finger.Reset(engine);
    // Six seconds are 360 frames and 55 seconds are 3300; zero seconds draw the level just as it
    // became ready.
    for (int played = 0; played < static_cast<int>(c.seconds * 60); ++played) {
        if (c.played) {
            finger.Frame(engine);
        }
        session.Frame(1.0f / 60);
    }

    // Pins the moment down: should the run end or the fight come earlier or later, the case fails
    // here instead of comparing a different scene.
    ASSERT_EQ(HealthBars::Shown(), c.battle);

    Framebuffer one(720, 1280), four(720, 1280);
    SceneRenderer oneThread(1), fourThreads(4);
    const Camera camera = Camera::FromRig(engine, 720, 1280);
    // Both pictures are drawn with no session step between them, so the thread count is the one
    // thing that differs.
    oneThread.Draw(engine, camera, one);
    fourThreads.Draw(engine, camera, four);
    // Two blank pictures would be equal as well. This check and the last one, which wants more
    // than 230400 of the 921600 pixels to differ from the corner, make sure there is a full scene
    // to compare.
    EXPECT_GT(oneThread.TrianglesDrawn(), 1000u);
    int differing = 0, unlikeTheCorner = 0;
    for (int y = 0; y < 1280; ++y) {
        for (int x = 0; x < 720; ++x) {
            differing += one.Pixel(x, y) != four.Pixel(x, y);
            unlikeTheCorner += one.Pixel(x, y) != one.Pixel(0, 0);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(unlikeTheCorner, 720 * 1280 / 4);
}

// The same level appears at its start, ten seconds in and during its boss fight, so the threads
// share out quite different loads. Bars are expected in the last case alone.
INSTANTIATE_TEST_SUITE_P(
    Moments, SceneRendererThreadsTest,
    ::testing::Values(MomentCase{"HomeScreen", 1, 0.5f, false, false},
                      MomentCase{"LevelOneSixSecondsIn", 1, 6, true, false},
                      MomentCase{"BusiestLevelAsItStarts", 12, 0, true, false},
                      MomentCase{"BusiestLevelTenSecondsIn", 12, 10, true, false},
                      MomentCase{"BusiestLevelInItsBossFight", 12, 55, true, true}),
    [](const ::testing::TestParamInfo<MomentCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Zandrel
