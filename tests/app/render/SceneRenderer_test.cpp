#include "app/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "items/Effect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Presets.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/framework/UIManager.h"
#include "platform/spline/Spline.h"
#include "player/PlayerBody.h"

namespace Zandrel {
namespace {

constexpr int Width = 90;
constexpr int Height = 160;
const Color Body{0.2f, 0.4f, 0.9f, 1};

// A scene of one object in front of a camera at the origin looking along +z.
class SceneRendererTest : public ::testing::Test {
protected:
    SceneRendererTest() : m_frame(Width, Height) {
        m_camera.Width = Width;
        m_camera.Height = Height;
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
        skinned->BlendShapeCount = PlayerBody::ShapeCount;
        skinned->Material.SetColor(Body);
        return *skinned;
    }

    // Pixels that differ from the background.
    int Covered() {
        m_renderer.Draw(m_engine, m_camera, m_frame);
        uint32_t background = m_frame.Pixel(0, 0);
        int count = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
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
    body.SetBlendShapeWeight(PlayerBody::FullnessShape, 0);
    body.SetBlendShapeWeight(PlayerBody::LossPulseShape, 100);
    int thin = Covered();
    EXPECT_GT(full, plain * 13 / 10);
    EXPECT_LT(thin, plain * 7 / 10);
}

TEST_F(SceneRendererTest, ADissolvingBodyFadesThenGoes) {
    SkinnedMeshRenderer& body = AddBody();
    int shown = Covered();
    uint32_t solid = m_frame.Pixel(Width / 2, Height / 2);
    body.Material.SetFloat(PlayerBody::DissolveValue, 0.5f);
    EXPECT_EQ(Covered(), shown);
    uint32_t faded = m_frame.Pixel(Width / 2, Height / 2);
    EXPECT_NE(faded, solid);
    EXPECT_NE(faded, m_frame.Pixel(0, 0));
    body.Material.SetFloat(PlayerBody::DissolveValue, 1);
    EXPECT_EQ(Covered(), 0);
}

TEST_F(SceneRendererTest, InactiveObjectsAreNotDrawnAndTheNearerHides) {
    GameObject* far = m_engine.CreateGameObject("Far");
    far->transform()->SetPosition({0, 0, 20});
    far->transform()->SetLocalScale({8, 8, 1});
    AddMesh(*far, MeshKind::Box, {1, 0, 0, 1});
    GameObject* near = m_engine.CreateGameObject("Near");
    near->transform()->SetPosition({0, 0, 6});
    AddMesh(*near, MeshKind::Box, {0, 1, 0, 1});
    m_renderer.Draw(m_engine, m_camera, m_frame);
    Color centre = Framebuffer::Unpack(m_frame.Pixel(Width / 2, Height / 2));
    EXPECT_GT(centre.g, 0.3f);
    EXPECT_EQ(centre.r, 0);
    near->SetActive(false);
    m_renderer.Draw(m_engine, m_camera, m_frame);
    centre = Framebuffer::Unpack(m_frame.Pixel(Width / 2, Height / 2));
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
    auto widthOnScreen = [this](float width, Presets& presets) {
        presets.Set("Width", width);
        m_renderer.Draw(m_engine, m_camera, m_frame);
        // The row that sees the track at 10 ahead of the camera.
        int y = Height / 2 + static_cast<int>(2.0f / 10 * m_camera.FocalPixels());
        uint32_t background = m_frame.Pixel(0, 0);
        int covered = 0;
        for (int x = 0; x < Width; ++x) {
            covered += m_frame.Pixel(x, y) != background;
        }
        return covered;
    };
    // At 10 ahead a unit is FocalPixels / 10 pixels wide.
    float pixelsPerUnit = m_camera.FocalPixels() / 10;
    EXPECT_NEAR(widthOnScreen(2, *presets), 2 * pixelsPerUnit, 2);
    EXPECT_NEAR(widthOnScreen(4, *presets), 4 * pixelsPerUnit, 2);
}

TEST_F(SceneRendererTest, WhereNothingIsDrawnTheBackgroundShows) {
    m_engine.RenderSettings().BackgroundColor = {1, 0, 0, 1};
    m_renderer.Draw(m_engine, m_camera, m_frame);
    EXPECT_EQ(m_frame.Pixel(0, 0), m_frame.Pixel(Width - 1, Height - 1));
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
    GameObject* look = m_engine.CreateGameObject("Burst", effect->transform());
    auto* presets = look->AddComponent<Presets>();
    presets->Set("Color", std::string("#FF8000"));
    presets->Set("Count", 8.0f);
    presets->Set("Spread", 2.0f);
    presets->Set("Size", 0.5f);

    int start = Covered();
    EXPECT_GT(start, 0);
    uint32_t centre = m_frame.Pixel(Width / 2, Height / 2);
    m_engine.Tick(0.3f);
    int spread = Covered();
    EXPECT_GT(spread, start * 2);
    // Flown apart, the particles leave the centre empty.
    EXPECT_NE(m_frame.Pixel(Width / 2, Height / 2), centre);
    m_engine.Tick(0.69f);
    EXPECT_EQ(Covered(), 0);

    effect->SetActive(false);
    m_engine.Tick(0.02f);
    EXPECT_EQ(Covered(), 0);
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
        GameDataFixture::SetUp();
        std::filesystem::create_directories(GameMainFile("UI/UIForms"));
        WriteFile(GameMainFile("UI/UIForms/Laid.form"),
                  "zandrel-layout 1\n"
                  "element Corner\n  anchors 0 0 0 0\n  pivot 0 0\n  size 50 50\n"
                  "  image\n    color #FF0000\n");
        CreateHub();
        GameEntry::UI().AddUIGroup("Default", 0);
    }

    Framebuffer Draw() {
        Framebuffer frame(ScreenWidth, ScreenHeight);
        SceneRenderer().Draw(m_engine, Camera{}, frame);
        return frame;
    }

    Engine m_engine;
};

TEST_F(SceneRendererFormsTest, AFormWithALayoutIsDrawnFromItAndTheOthersAsPanels) {
    Framebuffer empty = Draw();
    UIManager& ui = GameEntry::UI();
    ASSERT_NE(ui.OpenUIForm("Assets/GameMain/UI/UIForms/Laid.form", "Default"), 0);
    ASSERT_NE(ui.OpenUIForm("Assets/GameMain/UI/UIForms/Bare.form", "Default"), 0);
    Framebuffer forms = Draw();

    EXPECT_EQ(forms.Pixel(25, ScreenHeight - 25), 0xFF0000FFu);
    EXPECT_NE(empty.Pixel(25, ScreenHeight - 25), 0xFF0000FFu);
    // One panel, in the first place: the laid-out form gets none.
    constexpr int FirstPanel = 150, SecondPanel = 268;
    EXPECT_NE(forms.Pixel(ScreenWidth / 2, FirstPanel), empty.Pixel(ScreenWidth / 2, FirstPanel));
    EXPECT_EQ(forms.Pixel(ScreenWidth / 2, SecondPanel), empty.Pixel(ScreenWidth / 2, SecondPanel));
}

}  // namespace
}  // namespace Zandrel
