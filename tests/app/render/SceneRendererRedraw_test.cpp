/*
 * Checks that SceneRenderer::Redraw, which repaints just the part of a kept picture that changed,
 * leaves the same pixels as a full Draw by a renderer that has kept nothing. A small hand-built
 * scene is drawn until it settles, changed in one way, redrawn and compared, and the rectangle
 * Redraw returns must hold the pixels that changed. A second group of tests steps a real game
 * session and compares both ways of drawing after each step. What Redraw keeps belongs to one
 * renderer and one framebuffer, so a test hands the same pair to successive calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "app/render/SceneRenderer.h"
#include "core/GameEntry.h"
#include "flow/Game.h"
#include "flow/GameBase.h"
#include "flow/GameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Presets.h"
#include "platform/engine/TextMesh.h"
#include "platform/framework/FontManager.h"
#include "platform/spline/Spline.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/UIText.h"
#include "support/TestScratchDir.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

constexpr int RedrawWidth = 180;
constexpr int RedrawHeight = 320;

// The pixels where two pictures of one size differ, and the box round them.
struct PixelDifference {
    int Count = 0;
    // Starts inside out, so the first differing pixel sets all four edges through min and max. The
    // right and bottom edges are exclusive: a lone difference at (5, 7) gives {5, 7, 6, 8}. The
    // start values suit pictures up to RedrawWidth by RedrawHeight; the session tests compare
    // larger ones and read just Count.
    PixelRect Box{RedrawWidth, RedrawHeight, 0, 0};
};

// Walks the size of a and reads b at the same places, so both must have one size. The caller
// checks this before comparing across a resize.
PixelDifference ComparePixels(const Framebuffer& a, const Framebuffer& b) {
    PixelDifference difference;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                ++difference.Count;
                PixelRect& box = difference.Box;
                box = {std::min(box.X0, x), std::min(box.Y0, y), std::max(box.X1, x + 1),
                       std::max(box.Y1, y + 1)};
            }
        }
    }
    return difference;
}

// Shared edges count as held. An inside-out box with no pixels passes too, for {180, 320, 0, 0}
// lies "within" {10, 10, 20, 20} by these tests, so callers first make sure that some pixel
// differs.
bool HoldsRect(PixelRect outer, PixelRect inner) {
    return outer.X0 <= inner.X0 && outer.Y0 <= inner.Y0 && outer.X1 >= inner.X1 &&
           outer.Y1 >= inner.Y1;
}

// Measured against the frame handed in and not the Redraw constants, so it still holds after the
// picture is resized.
bool IsWholePicture(PixelRect rect, const Framebuffer& frame) {
    return rect.X0 == 0 && rect.Y0 == 0 && rect.X1 == frame.Width() && rect.Y1 == frame.Height();
}

// Each call makes a new sprite, so swapping one for another changes both the pointer and the
// pixels.
std::shared_ptr<Sprite> TwoColourStrip(uint32_t left, uint32_t right) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Width = 2;
    sprite->Height = 1;
    sprite->Pixels = {left, right};
    return sprite;
}

// A lit box, a track and a world text in front of the camera, and over them a canvas as large as
// the picture (canvas units are pixels) with a sprite image, a see-through image over it and a
// text.
class SceneRendererRedrawTest : public ::testing::Test {
public:
    // Image and Cover lie 20 units across and 10 units up from each other, less than their sizes,
    // so they overlap. BringImageToFront depends on that: a new drawing order shows just where the
    // two share pixels.
    SceneRendererRedrawTest()
        : m_canvas(TestSupport::MakeCanvas(m_engine, {RedrawWidth, RedrawHeight})),
          m_image(TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "Image", {60, 40},
                                          {-20, 30})),
          m_cover(TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "Cover", {40, 40},
                                          {0, 20})),
          m_label(TestSupport::AddElement(m_engine, *m_canvas.gameObject(), "Label", {160, 40},
                                          {0, -100})),
          m_frame(RedrawWidth, RedrawHeight) {
        // The camera's size has to match the framebuffer it draws into; Resize changes the two
        // together.
        m_camera.Width = RedrawWidth;
        m_camera.Height = RedrawHeight;
        m_box = m_engine.CreateGameObject("Box");
        m_box->transform()->SetPosition({0, 0, 6});
        m_mesh = m_box->AddComponent<MeshRenderer>();
        m_mesh->Kind = MeshKind::Box;
        m_mesh->Material.SetColor({0.8f, 0.3f, 0.2f, 1});
        m_sun = m_engine.CreateGameObject("Sun");
        m_sun->AddComponent<Light>()->Color = Color::White();
        m_sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
        GameObject* sign = m_engine.CreateGameObject("Sign");
        sign->transform()->SetPosition({0, 2, 6});
        m_sign = sign->AddComponent<TextMesh>();
        m_sign->Text = "GO";
        m_sign->Color = Color::White();
        GameObject* track = m_engine.CreateGameObject("Track");
        auto* ribbon = track->AddComponent<MeshRenderer>();
        ribbon->Kind = MeshKind::Ribbon;
        ribbon->Material.SetColor({0.9f, 0.9f, 0.8f, 1});
        m_spline = track->AddComponent<Spline>();
        m_spline->Points = {{0, -2, 0}, {0, -2, 10}, {0, -2, 30}};
        // Points are set first and Refresh called after, so that the spline works from the new
        // points; BendTrack keeps the same order.
        m_spline->Refresh();
        m_trackLook = track->AddComponent<Presets>();
        m_trackLook->Set("Width", 2.0f);
        m_picture = &TestSupport::AddImage(m_image);
        m_picture->Sprite = TwoColourStrip(0xFF0000FFu, 0xFFFF0000u);
        TestSupport::AddImage(m_cover, {0.1f, 0.9f, 0.2f, 0.5f});
        m_text = m_label.AddComponent<UIText>();
        m_text->FontSize = 24;
        m_text->Color = Color::White();
        m_text->SetText("Gold 38");
    }

protected:
    // Redraw needs the text font to paint part of a picture, as the game has it.
    void SetUp() override {
        // Done here and not in the constructor because ASSERT_TRUE returns from its function,
        // which a constructor does not allow. The components are given this fixture's engine, and
        // TearDown destroys them while that engine still exists.
        GameComponents::Create(
            {std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", {}, &m_engine});
        std::string error;
        ASSERT_TRUE(GameEntry::Font().LoadFont("LiberationSans SDF", error)) << error;
    }
    void TearDown() override { GameComponents::Destroy(); }

public:
    // The picture as a renderer that kept nothing draws it.
    Framebuffer Fresh() {
        // Takes its size from m_frame, so it matches after Resize as well. The renderer is local
        // and has no earlier frame to build on, which makes its picture the reference for Redraw.
        Framebuffer fresh(m_frame.Width(), m_frame.Height());
        SceneRenderer renderer;
        renderer.Draw(m_engine, m_camera, fresh);
        return fresh;
    }

    // Declared first because the constructor builds the canvas and elements from it while
    // initialising the references below. Members are initialised in this order and destroyed in
    // reverse. They are public because the functions in RedrawChanges alter them from outside the
    // class.
    Engine m_engine;
    UICanvas& m_canvas;
    GameObject& m_image;
    GameObject& m_cover;
    GameObject& m_label;
    GameObject* m_box = nullptr;
    GameObject* m_sun = nullptr;
    MeshRenderer* m_mesh = nullptr;
    TextMesh* m_sign = nullptr;
    Spline* m_spline = nullptr;
    Presets* m_trackLook = nullptr;
    UIImage* m_picture = nullptr;
    UIText* m_text = nullptr;
    Camera m_camera;
    Framebuffer m_frame;
    SceneRenderer m_renderer;
};

// The first Redraw has nothing to compare with and reports the whole picture. The second sees the
// same scene and reports an empty rectangle, yet the frame must still hold the full picture.
TEST_F(SceneRendererRedrawTest, AFrameLikeTheOneBeforeIsNotDrawnAgain) {
    EXPECT_TRUE(IsWholePicture(m_renderer.Redraw(m_engine, m_camera, m_frame), m_frame));
    EXPECT_TRUE(m_renderer.Redraw(m_engine, m_camera, m_frame).IsEmpty());
    EXPECT_EQ(ComparePixels(m_frame, Fresh()).Count, 0);
}

// The scene stays the same throughout, so a renderer that went by the scene alone would report
// nothing to do. A Draw between two redraws has to make the next one start afresh.
TEST_F(SceneRendererRedrawTest, AFrameAfterAWholeDrawIsDrawnWhole) {
    m_renderer.Redraw(m_engine, m_camera, m_frame);
    m_frame.Clear(Color::White());
    m_renderer.Draw(m_engine, m_camera, m_frame);
    EXPECT_TRUE(IsWholePicture(m_renderer.Redraw(m_engine, m_camera, m_frame), m_frame));
}

struct RedrawChangeCase {
    const char* Name;
    // Takes the base fixture, so one plain function can serve as the case's change without knowing
    // about the parameterised class.
    std::function<void(SceneRendererRedrawTest&)> Change;
    // Only interface elements change, so only their part is drawn again.
    bool InPart;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const RedrawChangeCase& c, std::ostream* out) {
    *out << c.Name;
}

// Adds the parameter to the shared scene. The two plain tests stay on the base fixture and so are
// not repeated for each case.
class SceneRendererChangeTest : public SceneRendererRedrawTest,
                                public ::testing::WithParamInterface<RedrawChangeCase> {};

// One change per function, so a failing case points at the one kind of state whose change Redraw
// missed.
struct RedrawChanges {
    static void MoveImage(SceneRendererRedrawTest& t) {
        // A small step, so the old and new places overlap. The pixels the image leaves behind
        // change as well, and the returned rectangle must take them in.
        t.m_image.transform()->SetLocalPosition({-14, 33, 0});
    }
    static void FadeImage(SceneRendererRedrawTest& t) {
        t.m_image.AddComponent<OpacityGroup>()->Alpha = 0.4f;
    }
    static void TintImage(SceneRendererRedrawTest& t) { t.m_picture->Color = {1, 1, 0.5f, 1}; }
    static void SwapSprite(SceneRendererRedrawTest& t) {
        t.m_picture->Sprite = TwoColourStrip(0xFF00FF00u, 0xFF00FFFFu);
    }
    static void FillImage(SceneRendererRedrawTest& t) {
        t.m_picture->Fill = ImageFill::Radial;
        t.m_picture->FillAmount = 0.3f;
    }
    // The same characters and the same length as "Gold 38" in another order, so comparing lengths
    // would not notice the change.
    static void ChangeText(SceneRendererRedrawTest& t) { t.m_text->SetText("Gold 83"); }
    static void TintText(SceneRendererRedrawTest& t) { t.m_text->Color = {0.2f, 0.9f, 0.3f, 1}; }
    static void HideCover(SceneRendererRedrawTest& t) { t.m_cover.SetActive(false); }
    static void AddElement(SceneRendererRedrawTest& t) {
        // Added after the other elements, so this one has no counterpart in the frame before.
        GameObject& badge = TestSupport::AddElement(t.m_engine, *t.m_canvas.gameObject(), "Badge",
                                                    {20, 20}, {50, -10});
        TestSupport::AddImage(badge, {1, 1, 1, 0.7f});
    }
    // The image moves into a holder that comes last in the tree and covers the canvas, so it
    // is drawn over the cover instead of under it, at the same place.
    static void BringImageToFront(SceneRendererRedrawTest& t) {
        GameObject* front = t.m_engine.CreateGameObject("Front", t.m_canvas.transform());
        t.m_image.transform()->SetParent(front->transform(), false);
    }
    // The canvas is as large as the picture, but its elements cover less. The case expects a
    // redraw in part, so the area has to come from what was drawn and not from the canvas's own
    // rectangle.
    static void HideCanvas(SceneRendererRedrawTest& t) {
        t.m_canvas.gameObject()->SetActive(false);
    }
    static void MoveBox(SceneRendererRedrawTest& t) {
        t.m_box->transform()->SetPosition({0.3f, 0, 6});
    }
    static void ColourBox(SceneRendererRedrawTest& t) {
        t.m_mesh->Material.SetColor({0.2f, 0.3f, 0.8f, 1});
    }
    static void HideBox(SceneRendererRedrawTest& t) { t.m_box->SetActive(false); }
    static void TurnCamera(SceneRendererRedrawTest& t) {
        // Two degrees are enough: with another view the whole picture has to be drawn again,
        // however small the turn.
        t.m_camera.Rotation = Quaternion::Euler(0, 2, 0);
    }
    static void ZoomCamera(SceneRendererRedrawTest& t) { t.m_camera.VerticalFovDegrees *= 0.8f; }
    static void TurnLight(SceneRendererRedrawTest& t) {
        t.m_sun->transform()->SetRotation(Quaternion::Euler(20, -30, 0));
    }
    static void Fog(SceneRendererRedrawTest& t) {
        RenderSettings& settings = t.m_engine.RenderSettings();
        settings.Fog = true;
        settings.FogDensity = 0.1f;
    }
    static void Background(SceneRendererRedrawTest& t) {
        t.m_engine.RenderSettings().BackgroundColor = {0.1f, 0.1f, 0.3f, 1};
    }
    static void ChangeSign(SceneRendererRedrawTest& t) { t.m_sign->Text = "STOP"; }
    static void WidenTrack(SceneRendererRedrawTest& t) { t.m_trackLook->Set("Width", 3.0f); }
    static void BendTrack(SceneRendererRedrawTest& t) {
        t.m_spline->Points = {{0, -2, 0}, {1, -2, 10}, {3, -2, 30}};
        t.m_spline->Refresh();
    }
    static void Resize(SceneRendererRedrawTest& t) {
        // Halves both sides to 90 by 160. The new framebuffer holds none of the old picture, so
        // nothing in it can be reused.
        t.m_frame = Framebuffer(RedrawWidth / 2, RedrawHeight / 2);
        t.m_camera.Width = RedrawWidth / 2;
        t.m_camera.Height = RedrawHeight / 2;
    }
};

// Each change, after a frame drawn whole: the next frame is the picture drawn afresh, and the
// part said to be drawn again holds every pixel that changed.
TEST_P(SceneRendererChangeTest, TheChangeIsDrawnAsAFreshPictureShowsIt) {
    const RedrawChangeCase& c = GetParam();
    m_renderer.Redraw(m_engine, m_camera, m_frame);
    // Proves the scene is at rest before the change, so whatever the next Redraw reports comes
    // from the change alone.
    ASSERT_TRUE(m_renderer.Redraw(m_engine, m_camera, m_frame).IsEmpty());
    const Framebuffer before = m_frame;
    c.Change(*this);
    const PixelRect changed = m_renderer.Redraw(m_engine, m_camera, m_frame);
    const Framebuffer fresh = Fresh();
    EXPECT_EQ(ComparePixels(m_frame, fresh).Count, 0);
    // Resize is the one change that alters the width; there the old and new pictures cannot be
    // compared pixel by pixel.
    if (before.Width() == m_frame.Width()) {
        const PixelDifference difference = ComparePixels(before, m_frame);
        // Without this a change that altered no pixel would pass, since the inside-out box of an
        // empty difference fits almost anywhere.
        ASSERT_GT(difference.Count, 0) << "the change must show";
        EXPECT_TRUE(HoldsRect(changed, difference.Box));
    }
    // An empty rectangle would also count as "not whole", but the check above fails for it,
    // because it cannot hold a pixel that changed.
    EXPECT_EQ(!IsWholePicture(changed, m_frame), c.InPart);
}

// Changes to canvas elements expect a partial redraw; changes to the world, the camera, the render
// settings or the picture's size expect a whole one. The case names become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    RedrawChanges, SceneRendererChangeTest,
    ::testing::Values(RedrawChangeCase{"AnImageMoves", RedrawChanges::MoveImage, true},
                      RedrawChangeCase{"AnImageFades", RedrawChanges::FadeImage, true},
                      RedrawChangeCase{"AnImagesColourChanges", RedrawChanges::TintImage, true},
                      RedrawChangeCase{"AnImagesSpriteChanges", RedrawChanges::SwapSprite, true},
                      RedrawChangeCase{"AnImageIsFilledInPart", RedrawChanges::FillImage, true},
                      RedrawChangeCase{"ATextChanges", RedrawChanges::ChangeText, true},
                      RedrawChangeCase{"ATextsColourChanges", RedrawChanges::TintText, true},
                      RedrawChangeCase{"AnElementIsHidden", RedrawChanges::HideCover, true},
                      RedrawChangeCase{"AnElementComes", RedrawChanges::AddElement, true},
                      RedrawChangeCase{"AnElementIsBroughtToTheFront",
                                       RedrawChanges::BringImageToFront, true},
                      RedrawChangeCase{"TheCanvasCloses", RedrawChanges::HideCanvas, true},
                      RedrawChangeCase{"AMeshMoves", RedrawChanges::MoveBox, false},
                      RedrawChangeCase{"AMeshsColourChanges", RedrawChanges::ColourBox, false},
                      RedrawChangeCase{"AMeshIsHidden", RedrawChanges::HideBox, false},
                      RedrawChangeCase{"TheCameraTurns", RedrawChanges::TurnCamera, false},
                      RedrawChangeCase{"TheCameraZooms", RedrawChanges::ZoomCamera, false},
                      RedrawChangeCase{"TheLightTurns", RedrawChanges::TurnLight, false},
                      RedrawChangeCase{"FogComes", RedrawChanges::Fog, false},
                      RedrawChangeCase{"TheBackgroundChanges", RedrawChanges::Background, false},
                      RedrawChangeCase{"AWorldTextChanges", RedrawChanges::ChangeSign, false},
                      RedrawChangeCase{"TheTrackWidens", RedrawChanges::WidenTrack, false},
                      RedrawChangeCase{"TheTrackBends", RedrawChanges::BendTrack, false},
                      RedrawChangeCase{"ThePictureIsResized", RedrawChanges::Resize, false}),
    [](const ::testing::TestParamInfo<RedrawChangeCase>& info) { return info.param.Name; });

// Real frames of the shipped game from a fresh start: the home screen untouched (its hint hand
// moving, the privacy guide over it), then the autoplay finger agreeing to the guide and
// starting the run (forms closing and opening, the scene moving).
struct RedrawSequenceCase {
    const char* Name;
    int Level;
    float UntouchedSeconds;
    // Zero means the finger never acts, and the check that a run has started is skipped.
    float PlayedSeconds;
    // Of the frames, at least this many are drawn in part.
    int InPart;
};

void PrintTo(const RedrawSequenceCase& c, std::ostream* out) {
    *out << c.Name;
}

class SceneRendererSequenceTest : public ::testing::TestWithParam<RedrawSequenceCase> {
protected:
    void SetUp() override {
        m_data = TestSupport::TestScratchDir("zandrel-redraw");
        // Clears what an interrupted run may have left, so the session does not start from an
        // older record.
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        const int level = GetParam().Level;
        // The value of Setting.User is itself JSON inside a string, hence the escaped quotes. For
        // level 12 the file reads {"Setting.User": "{\"LevelIndex\":12,\"UILevelIndex\":12}"}. The
        // stream is a temporary that closes at the end of the statement, so the file is complete
        // before the session starts.
        std::ofstream(m_data / "settings.json") << R"({"Setting.User": "{\"LevelIndex\":)" << level
                                                << R"(,\"UILevelIndex\":)" << level << R"(}"})";
    }
    void TearDown() override { std::filesystem::remove_all(m_data); }

    std::filesystem::path m_data;
};

TEST_P(SceneRendererSequenceTest, EveryFrameIsThePictureDrawnAfresh) {
    const RedrawSequenceCase& c = GetParam();
    GameSession session({std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets", m_data});
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    Engine& engine = session.GetEngine();
    AutoplayFinger finger;
    finger.Reset(engine);
    Framebuffer kept(720, 1280), fresh(720, 1280);
    // Two renderers are needed: a Draw on the redrawing one would make its next Redraw whole, and
    // no frame would be drawn in part.
    SceneRenderer redrawing(4), drawing(4);
    // Sixty frames a second: half a second untouched and three played make 30 + 180 = 210 frames.
    const int untouched = static_cast<int>(c.UntouchedSeconds * 60);
    const int frames = untouched + static_cast<int>(c.PlayedSeconds * 60);
    int inPart = 0, differing = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // The finger acts before the session's step, so its touch is there for the frame that is
        // about to be stepped and drawn.
        if (frame >= untouched) {
            finger.Frame(engine);
        }
        session.Frame(1.0f / 60);
        const Camera camera = Camera::FromRig(engine, 720, 1280);
        const PixelRect changed = redrawing.Redraw(engine, camera, kept);
        drawing.Draw(engine, camera, fresh);
        // Frames where nothing changed are left out, so the count shows real partial drawing and
        // not just idle frames.
        inPart += !changed.IsEmpty() && !IsWholePicture(changed, kept);
        differing += ComparePixels(kept, fresh).Count > 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GE(inPart, c.InPart);
    // Without this the case could pass on home screen frames alone, if the finger never got past
    // the guide.
    if (c.PlayedSeconds > 0) {
        GameBase* mode = Game::GetInstance()->CurrentGame();
        EXPECT_TRUE(mode && mode->Player() && UIExtension::HasUIForm(UIFormId::GameForm))
            << "the run has started";
    }
}

// The last number is a lower bound: 60 of the home screen's 120 frames must be drawn in part,
// while 0 asks nothing of the busiest level beyond matching pixels.
INSTANTIATE_TEST_SUITE_P(
    Frames, SceneRendererSequenceTest,
    ::testing::Values(RedrawSequenceCase{"HomeScreen", 1, 2, 0, 60},
                      RedrawSequenceCase{"FromTheHomeScreenIntoARun", 1, 0.5f, 3, 10},
                      RedrawSequenceCase{"BusiestLevelIntoARun", 12, 0.2f, 2, 0}),
    [](const ::testing::TestParamInfo<RedrawSequenceCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace Zandrel
