#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/FormFinger.h"
#include "app/GameSession.h"
#include "core/GameEntry.h"
#include "data/GameDataFixture.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "flow/NormalGame.h"
#include "platform/spline/SplineFollower.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerEntityData.h"
#include "player/PlayerRootEntity.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

enum class Act { Down, Move, Up };

// One finger event, queued before the frame it is given for.
struct Step {
    int frame;
    Act act;
    float x;
};

// Level 1 from the start: hold the finger, take the middle bubbles, slide left for the first
// tube and the left row, back to the middle for the money, let go for a moment, then hold
// again through the middle row and the last tube, right for the last row, and on to the end.
const std::vector<Step> Script = {
    {10, Act::Down, 360},  {180, Act::Move, 225}, {348, Act::Move, 360}, {425, Act::Up, 360},
    {485, Act::Down, 360}, {745, Act::Move, 450}, {830, Act::Move, 360},
};
constexpr int LastFrame = 1100;

// Plays the shipped first level headless with a scripted finger, one 1/60 s frame at a time.
class Level1RunTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        GameSession::Setup setup{std::filesystem::path(ZANDREL_SOURCE_DIR) / "assets",
                                 AssetsDir().parent_path() / "data", 1, FrameSeconds};
        m_session = std::make_unique<GameSession>(setup);
        std::string error;
        ASSERT_TRUE(m_session->Start(error)) << error;
        // The level scene loads over a few frames.
        for (int i = 0; i < 5; ++i) {
            m_session->Frame(FrameSeconds);
        }
        // The new record's privacy guide is answered first; its mask would take the touches.
        ASSERT_TRUE(FormFinger::Press(m_session->GetEngine(), UIFormId::HomeForm, "Agree"));
        m_session->Frame(FrameSeconds);
    }

    void TearDown() override {
        m_session.reset();
        GameDataFixture::TearDown();
    }

    void Queue(const Step& step) {
        TouchInput& touch = m_session->GetEngine().Touch();
        switch (step.act) {
            case Act::Down:
                touch.FingerDown(0, {step.x, 900});
                break;
            case Act::Move:
                touch.FingerMove(0, {step.x, 900});
                break;
            case Act::Up:
                touch.FingerUp(0, {step.x, 900});
                break;
        }
    }

    MyPlayerEntity* Player() const { return Game::GetInstance()->CurrentGame()->Player(); }

    // The player's sideways offset from the root, in the root's frame.
    float Sideways() const {
        PlayerRootEntity* root = Player()->Root();
        return root->transform()->InverseTransformPoint(Player()->transform()->Position()).x;
    }

    std::unique_ptr<GameSession> m_session;
};

TEST_F(Level1RunTest, TheFingerSteersTheRunThroughThePickUpsToTheBattleLine) {
    ASSERT_NE(Player(), nullptr);
    PlayerRootEntity* root = Player()->Root();
    int gold = GameEntry::User().GetDiamond();
    int startLevel = Player()->CurrentLeveIndex;
    size_t next = 0;
    float widest = 0;
    int energy = Player()->CurrentWaterCount;
    bool energyRose = false;

    for (int frame = 1; frame <= LastFrame; ++frame) {
        while (next < Script.size() && Script[next].frame == frame) {
            Queue(Script[next++]);
        }
        m_session->Frame(FrameSeconds);
        ASSERT_FALSE(m_session->Error().has_value()) << *m_session->Error();
        ASSERT_NE(Player(), nullptr) << "frame " << frame;
        widest = std::max(widest, std::fabs(Sideways()));
        energyRose = energyRose || Player()->CurrentWaterCount > energy;
        energy = Player()->CurrentWaterCount;

        switch (frame) {
            case 100:
                // 1.5 s of running at the character's speed.
                EXPECT_FLOAT_EQ(root->SplineController()->Speed, Player()->Data()->MoveSpeed);
                EXPECT_NEAR(root->SplineController()->Position, 8 * 1.5f, 0.3f);
                EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
                EXPECT_EQ(Player()->CurrentWaterCount, 6);
                break;
            case 300:
                EXPECT_NEAR(Sideways(), -1.5f, 0.1f);
                EXPECT_EQ(Player()->CurrentWaterCount, 15);
                EXPECT_EQ(Player()->CurrentLeveIndex, 5);
                break;
            case 470:
                EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Bubble);
                EXPECT_FALSE(root->IsTouch);
                EXPECT_EQ(GameEntry::User().GetDiamond(), gold + 40);
                break;
            case 560:
                EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
                EXPECT_NEAR(Sideways(), 0, 0.1f);
                break;
            case 790:
                EXPECT_NEAR(Sideways(), 1, 0.1f);
                break;
            default:
                break;
        }
    }

    EXPECT_TRUE(energyRose);
    EXPECT_GT(Player()->CurrentLeveIndex, startLevel);
    EXPECT_LE(widest, root->SideLimit() + 0.05f);
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold + 40);
    EXPECT_EQ(Player()->FSM()->CurrentStateKey(), MyPlayerFState::BattleLine);
    EXPECT_TRUE(root->stop);
    EXPECT_EQ(Player()->MyPlayerState, MyPlayerState::Body);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::BattleForm));
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::GameForm));
}

}  // namespace
}  // namespace Zandrel
