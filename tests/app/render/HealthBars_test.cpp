#include "app/render/HealthBars.h"

#include <gtest/gtest.h>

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
    GameObject* box = engine.CreateGameObject("Fighter");
    box->transform()->SetPosition({0, 0, 8});
    box->AddComponent<MeshRenderer>()->Kind = MeshKind::Box;
    Camera camera;
    camera.Width = 180;
    camera.Height = 320;
    Framebuffer frame(180, 320);
    frame.Clear({0, 0, 0, 1});
    HealthBars::DrawOver(*box, 1, HealthBars::BossFill, camera, frame);
    const Painted full = PaintedOf(frame, HealthBars::BossFill);
    frame.Clear({0, 0, 0, 1});
    HealthBars::DrawOver(*box, GetParam().Fraction, HealthBars::BossFill, camera, frame);
    const Painted part = PaintedOf(frame, HealthBars::BossFill);

    ASSERT_GT(full.Count, 0);
    // Over the box's top, which is seen half a unit over the picture's middle.
    const float top = 160 - 0.5f * camera.FocalPixels() / 8;
    EXPECT_LT(full.Bottom, top);
    EXPECT_GT(full.Bottom, top - 30);
    EXPECT_NEAR((full.Left + full.Right) / 2.0f, 90, 1);
    const float width = static_cast<float>(full.Right - full.Left + 1);
    EXPECT_NEAR(part.Count, full.Count * GetParam().Fraction, full.Count * 0.05f + 1);
    if (part.Count > 0) {
        EXPECT_EQ(part.Left, full.Left);
        EXPECT_NEAR(part.Right - part.Left + 1, width * GetParam().Fraction, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, HealthBarFillTest,
                         ::testing::Values(FillCase{"Empty", 0}, FillCase{"Quarter", 0.25f},
                                           FillCase{"Most", 0.8f}),
                         [](const auto& info) { return std::string(info.param.Name); });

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
    HealthBars::DrawOver(*empty, 1, HealthBars::BossFill, camera, frame);
    EXPECT_EQ(PaintedOf(frame, HealthBars::BossFill).Count, 0);
}

// The first level's boss fight, drawn as the game draws it.
class HealthBarBattleTest : public TestSupport::PlayerSession {
protected:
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
    for (int frame = 0; frame < 60 * 60 && !UIExtension::HasUIForm(UIFormId::BattleForm); ++frame) {
        if (frame == 60) {
            EXPECT_EQ(PaintedOf(Picture(), HealthBars::PlayerFill).Count, 0) << "none on the run";
        }
        finger.Frame(GetEngine());
        RunFrames(1);
    }
    ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::BattleForm));
    const Painted player = PaintedOf(Picture(), HealthBars::PlayerFill);
    const Painted boss = PaintedOf(m_frame, HealthBars::BossFill);
    ASSERT_GT(player.Count, 200);
    ASSERT_GT(boss.Count, 200);
    EXPECT_LT(boss.Bottom, player.Bottom) << "the boss stands taller, further off";

    for (int tries = 0; tries < 40 && Player()->GetBossProgress() > 0.5f; ++tries) {
        Player()->Attack();
        RunFrames(15);
    }
    ASSERT_LE(Player()->GetBossProgress(), 0.5f);
    EXPECT_LT(PaintedOf(Picture(), HealthBars::BossFill).Count, boss.Count * 0.6f);
}

}  // namespace
}  // namespace Zandrel
