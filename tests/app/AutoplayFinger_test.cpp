#include "app/AutoplayFinger.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/touch/TouchInput.h"
#include "player/PlayerSession.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

constexpr float ScreenMiddle = 360;

class AutoplayFingerTest : public TestSupport::PlayerSession {
protected:
    // A trigger box of the given world size in the named item group of the loaded level.
    GameObject* AddToGroup(const char* group, Vector3 position, Vector3 size) {
        GameObject* parent = GetEngine().FindActiveObject(group);
        if (!parent) {
            parent = GetEngine().CreateGameObject(group);
        }
        GameObject* item = GetEngine().CreateGameObject("Item", parent->transform());
        item->transform()->SetPosition(position);
        item->transform()->SetLocalScale(size);
        item->AddComponent<Collider>()->IsTrigger = true;
        return item;
    }
};

// A person's finger stays on the screen and over where the character is steered to: each drag
// moves the target as far as the finger moves. The first level gets a tube on the right, which
// the finger steers for, and an iron fence in the lane it takes, which it lifts for and presses
// again past; a knock-back holds the target still while the finger wants to steer.
TEST_F(AutoplayFingerTest, ItsFingerStaysOnTheScreenOverTheSteeringTarget) {
    AddToGroup("Tube", {1.5f, 1, 7}, {0.7f, 1.5f, 0.7f});
    AddToGroup("IronFence", {0.8f, 1.1f, 11}, {2.2f, 2.2f, 0.2f});
    AutoplayFinger finger;
    finger.Reset(GetEngine());
    int downs = 0;
    bool wasDown = false;
    for (int frame = 0; frame < 1500 && !UIExtension::HasUIForm(UIFormId::BattleForm); ++frame) {
        if (frame == 0) {
            Root()->SetRepel(nullptr);
        }
        finger.Frame(GetEngine());
        RunFrames(1);
        const std::vector<Finger>& fingers = GetEngine().Touch().Fingers();
        ASSERT_LE(fingers.size(), 1u);
        downs += !fingers.empty() && !wasDown;
        wasDown = !fingers.empty();
        if (fingers.empty() || Root()->IsRepel) {
            continue;
        }
        const float x = fingers[0].ScreenPosition.x;
        EXPECT_GE(x, 0);
        EXPECT_LE(x, GetEngine().Touch().ScreenSize.x);
        EXPECT_NEAR((x - ScreenMiddle) / PlayerRootEntity::PixelsPerUnit, Root()->positionOnTouch.x,
                    1e-3f)
            << "frame " << frame;
    }
    EXPECT_TRUE(Game::GetInstance()->GameStart) << "its first touch starts the run";
    EXPECT_GE(downs, 2) << "pressed again past the fence";
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::BattleForm)) << "it reaches the battle line";
}

TEST_F(AutoplayFingerTest, InTheBossFightItLetsGoAndTapsTheBossDown) {
    AutoplayFinger finger(4);
    finger.Reset(GetEngine());
    finger.Frame(GetEngine());
    RunFrames(1);
    Player()->State = PlayerState::OverBattleLine;
    while (!UIExtension::HasUIForm(UIFormId::BattleForm)) {
        RunFrames(1);
    }
    ASSERT_FALSE(GetEngine().Touch().Fingers().empty());
    for (int frame = 0; frame < 60 * 20 && Player()->GetBossProgress() > 0; ++frame) {
        finger.Frame(GetEngine());
        RunFrames(1);
        EXPECT_TRUE(GetEngine().Touch().Fingers().empty());
    }
    EXPECT_EQ(Player()->GetBossProgress(), 0);
}

}  // namespace
}  // namespace Zandrel
