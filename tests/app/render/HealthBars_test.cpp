/*
 * Checks the health bars drawn over fighters: their place, the share filled, and painting in
 * separate bands of rows. PlaceOver works out a bar from an object, a share and a camera, and
 * Paint then draws it into a given rectangle of a frame. The tests find a bar by searching the
 * finished frame for its exact fill colour. The last fixture plays a level up to the boss fight
 * and looks for the bars in whole rendered pictures.
 */
#include "app/render/HealthBars.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>

#include "app/AutoplayFinger.h"
#include "app/render/SceneRenderer.h"
#include "items/SceneBoss.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "player/PlayerSession.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

// The columns holding the colour, and the lowest row of it.
struct Painted {
    // Starts beyond any frame's columns, and Right and Bottom start below 0, so the first match
    // replaces them all. With no match, Count stays 0 and the edges mean nothing.
    int Left = 1 << 20;
    int Right = -1;
    int Bottom = -1;
    int Count = 0;
};

Painted PaintedOf(const Framebuffer& frame, Color color) {
    const uint32_t packed = Framebuffer::Pack(color);
    Painted run;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // Only exact matches count, so pixels where the fill is blended with something else
            // are left out.
            if (frame.Pixel(x, y) == packed) {
                run.Left = std::min(run.Left, x);
                run.Right = std::max(run.Right, x);
                run.Bottom = std::max(run.Bottom, y);
                ++run.Count;
            }
        }
    }
    return run;
}

// A box eight units in front of a 180x320 camera, for a bar to stand over.
GameObject* FighterBox(Engine& engine) {
    GameObject* box = engine.CreateGameObject("Fighter");
    box->transform()->SetPosition({0, 0, 8});
    box->AddComponent<MeshRenderer>()->Kind = MeshKind::Box;
    return box;
}

Camera FighterCamera() {
    Camera camera;
    camera.Width = 180;
    camera.Height = 320;
    return camera;
}

struct FillCase {
    const char* Name;
    float Fraction;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.Name;
}

class HealthBarFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(HealthBarFillTest, FillsItsShareFromTheLeftOverTheShape) {
    Engine engine;
    GameObject* box = FighterBox(engine);
    const Camera camera = FighterCamera();
    Framebuffer frame(180, 320);
    frame.Clear({0, 0, 0, 1});
    HealthBars bars;
    bars.PlaceOver(*box, 1, HealthBars::BossFill, camera, frame);
    bars.Paint(frame, frame.Bounds());
    const Painted full = PaintedOf(frame, HealthBars::BossFill);
    frame.Clear({0, 0, 0, 1});
    // A second HealthBars holds only the partial bar, so the full one cannot show in this picture.
    HealthBars partBars;
    partBars.PlaceOver(*box, GetParam().Fraction, HealthBars::BossFill, camera, frame);
    partBars.Paint(frame, frame.Bounds());
    const Painted part = PaintedOf(frame, HealthBars::BossFill);

    ASSERT_GT(full.Count, 0);
    // Over the box's top, which is seen half a unit over the picture's middle.
    const float top = 160 - 0.5f * camera.FocalPixels() / 8;
    // Rows count downwards, so a smaller row is higher up. The bar must end above the box's top,
    // but by fewer than 30 rows.
    EXPECT_LT(full.Bottom, top);
    EXPECT_GT(full.Bottom, top - 30);
    EXPECT_NEAR((full.Left + full.Right) / 2.0f, 90, 1);
    const float width = static_cast<float>(full.Right - full.Left + 1);
    // If the full bar has 400 pixels, a quarter must come to 100, give or take 400 * 0.05 + 1 =
    // 21.
    EXPECT_NEAR(part.Count, full.Count * GetParam().Fraction, full.Count * 0.05f + 1);
    // An empty bar paints no fill, so it has no edges to compare.
    if (part.Count > 0) {
        EXPECT_EQ(part.Left, full.Left);
        EXPECT_NEAR(part.Right - part.Left + 1, width * GetParam().Fraction, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, HealthBarFillTest,
                         ::testing::Values(FillCase{"Empty", 0}, FillCase{"Quarter", 0.25f},
                                           FillCase{"Most", 0.8f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Covers both ways of having no mesh: the object has no renderer of its own, and its child has one
// but is inactive.
TEST(HealthBarTest, AnObjectThatShowsNoMeshGetsNoBar) {
    Engine engine;
    GameObject* empty = engine.CreateGameObject("Empty");
    empty->transform()->SetPosition({0, 0, 8});
    GameObject* hidden = engine.CreateGameObject("Hidden", empty->transform());
    hidden->AddComponent<MeshRenderer>();
    hidden->SetActive(false);
    Camera camera;
    camera.Width = 90;
    camera.Height = 160;
    Framebuffer frame(90, 160);
    frame.Clear({0, 0, 0, 1});
    HealthBars bars;
    bars.PlaceOver(*empty, 1, HealthBars::BossFill, camera, frame);
    bars.Paint(frame, frame.Bounds());
    EXPECT_EQ(PaintedOf(frame, HealthBars::BossFill).Count, 0);
}

// A bar painted a band of rows at a time, the bands split through it, is the bar painted whole:
// each band blends only its own rows, once.
TEST(HealthBarTest, PaintedInBandsIsPaintedWhole) {
    Engine engine;
    GameObject* box = FighterBox(engine);
    const Camera camera = FighterCamera();
    Framebuffer whole(180, 320), banded(180, 320);
    // The background is not black, so a dark see-through pixel blended twice would differ from one
    // blended once.
    whole.Clear({0.2f, 0.3f, 0.4f, 1});
    banded.Clear({0.2f, 0.3f, 0.4f, 1});
    HealthBars bars;
    // Placed once and painted into both frames, which works because they have the same size.
    bars.PlaceOver(*box, 0.5f, HealthBars::BossFill, camera, whole);
    bars.Paint(whole, whole.Bounds());
    const Painted painted = PaintedOf(whole, HealthBars::BossFill);
    ASSERT_GT(painted.Count, 0);
    // One band ends on the bar's lowest filled row, so every band boundary near it cuts it.
    const int cuts[] = {0, painted.Bottom - 2, painted.Bottom, painted.Bottom + 1, 320};
    for (size_t band = 0; band + 1 < std::size(cuts); ++band) {
        // The bottom row of a band is not part of it. With the lowest filled row at 100, the bands
        // are 0-98, 98-100, 100-101 and 101-320, so they meet without overlap or gap.
        bars.Paint(banded, {0, cuts[band], 180, cuts[band + 1]});
    }
    int differing = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 180; ++x) {
            differing += whole.Pixel(x, y) != banded.Pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
}

// The first level's boss fight, drawn as the game draws it.
class HealthBarBattleTest : public TestSupport::PlayerSession {
protected:
    // Returns the fixture's own frame, so the next call overwrites what an earlier result refers
    // to.
    const Framebuffer& Picture() {
        m_renderer.Draw(GetEngine(), Camera::FromRig(GetEngine(), 720, 1280), m_frame);
        return m_frame;
    }

    SceneRenderer m_renderer;
    Framebuffer m_frame{720, 1280};
};

TEST_F(HealthBarBattleTest, BarsShowOverBothFightersOnceTheBattleIsOnAndEmptyWithTheHits) {
    StartRun();
    AutoplayFinger finger;
    finger.Reset(GetEngine());
    // Plays for at most 3600 frames, a minute at 60 frames a second. The loop can also end by
    // running out, so the form is checked again after it.
    for (int frame = 0; frame < 60 * 60 && !UIExtension::HasUIForm(UIFormId::BattleForm); ++frame) {
        if (frame == 60) {
            EXPECT_EQ(PaintedOf(Picture(), HealthBars::PlayerFill).Count, 0) << "none on the run";
        }
        finger.Frame(GetEngine());
        RunFrames(1);
    }
    ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::BattleForm));
    const Painted player = PaintedOf(Picture(), HealthBars::PlayerFill);
    // Reads the frame that the line above has just drawn, so both bars come from the same moment.
    const Painted boss = PaintedOf(m_frame, HealthBars::BossFill);
    ASSERT_GT(player.Count, 200);
    ASSERT_GT(boss.Count, 200);
    EXPECT_LT(boss.Bottom, player.Bottom) << "the boss stands taller, further off";

    // Attacks until the boss is down to half, with 15 frames after each for the hit to play out.
    // The limit of 40 keeps a boss that takes no damage from hanging the test.
    for (int tries = 0; tries < 40 && Player()->GetBossProgress() > 0.5f; ++tries) {
        Player()->Attack();
        RunFrames(15);
    }
    ASSERT_LE(Player()->GetBossProgress(), 0.5f);
    // At half or less the fill should be about half as large, and 0.6 leaves room for rounding at
    // its edges.
    EXPECT_LT(PaintedOf(Picture(), HealthBars::BossFill).Count, boss.Count * 0.6f);
}

}  // namespace
}  // namespace Zandrel
