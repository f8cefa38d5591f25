/*
 * Checks how the player reacts to magma, a spring and a musketeer, and to the developer keys. Each
 * item implements only the contract its reaction needs, so other effects stay out of the result.
 * The tests run frame by frame up to the contact and then measure times and values from there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "items/ItemContracts.h"
#include "platform/engine/Animator.h"
#include "player/PlayerSession.h"

namespace Zandrel {
namespace {

class MagmaItem : public Behaviour, public IAddItemByCount {
public:
    ItemType IGetItemType() override { return ItemType::Magma; }
    int IGetItemCount() override { return 1; }
};

class SpringItem : public Behaviour, public ICheckPoint {
public:
    CheckPointType IGetCheckPointTye() override { return CheckPointType::SpringPoint; }
};

// Offers no count, so the strike is tested without an energy loss beside it.
class MusketeerItem : public Behaviour, public IShouldFeedback {
public:
    bool IVibrate() override { return true; }
    ItemType IGetItemType() override { return ItemType::Musketeer; }
};

class PlayerReactionsTest : public TestSupport::PlayerSession {
protected:
    // Runs until the first frame the energy differs from before.
    void RunUntilEnergyChanges() {
        int before = Player()->CurrentWaterCount;
        // The time limit ends the wait if nothing changes; the caller's check of the energy then
        // fails.
        while (Player()->CurrentWaterCount == before && GetEngine().GetTime().TotalTime < 3) {
            RunFrames(1);
        }
    }

    // The key is down for one frame and up for one, so that a following tap counts as a new press.
    void Tap(KeyCode key) {
        GetEngine().GetKeyboard().Press(key);
        RunFrames(1);
        GetEngine().GetKeyboard().Release(key);
        RunFrames(1);
    }
};

TEST_F(PlayerReactionsTest, MagmaDrainsOnEntryAndEveryHalfSecondUntilLeft) {
    AddItem<MagmaItem>({0, 1, 3});
    StartRun();
    RunUntilEnergyChanges();
    // Running on, the player would cross the one-unit box in about a quarter of a second, before
    // the first repeated drain. Holding the root keeps the player inside it.
    Root()->SetStop(true);
    EXPECT_EQ(Player()->CurrentWaterCount, 5);
    EXPECT_TRUE(Player()->FXHit2()->ActiveSelf());

    // The drains fall at 0.5 s and 1 s after entry; the looks at 0.45 s, 0.55 s and 1.05 s see 5,
    // 4 and 3.
    RunSeconds(0.45f);
    EXPECT_EQ(Player()->CurrentWaterCount, 5);
    RunSeconds(0.1f);
    EXPECT_EQ(Player()->CurrentWaterCount, 4);
    RunSeconds(0.5f);
    EXPECT_EQ(Player()->CurrentWaterCount, 3);
    RunFrames(2);
    EXPECT_TRUE(Player()->IsMagma());

    // Leaving before the armed drain fires cancels it.
    Root()->SetStop(false);
    // Ends about 1.33 s after entry, ahead of the drain due at 1.5 s.
    RunSeconds(0.25f);
    EXPECT_FALSE(Player()->IsMagma());
    EXPECT_FALSE(Player()->FXHit2()->ActiveSelf());
    // Runs past 1.5 s, when the cancelled drain would have taken the energy to 2.
    RunSeconds(1);
    EXPECT_EQ(Player()->CurrentWaterCount, 3);
}

TEST_F(PlayerReactionsTest, ASpringThrowsThePlayerUp) {
    AddItem<SpringItem>({0, 1, 3});
    StartRun();
    float highest = 0;
    // Two seconds cover the quarter second up to the spring and the 1.6 s flight; looking at each
    // frame catches the peak.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        highest = std::max(highest, Player()->transform()->Position().y);
    }
    // 8 up against a gravity of 10 peaks about 3.2 up and lands 1.6 s later.
    EXPECT_NEAR(highest, 3.2f, 0.25f);
    EXPECT_NEAR(Player()->transform()->Position().y, 0, 0.05f);
}

TEST_F(PlayerReactionsTest, AMusketeerMakesTheBodyStrike) {
    AddItem<MusketeerItem>({0, 1, 3});
    // The finger stays down, unlike in StartRun, because the strike is tested in the solid body.
    GetEngine().Touch().FingerDown(1, {360, 900});
    Animator* animator = Player()->GetAnimator();
    while (animator->CurrentStateName() != "Ani_Attack1" && GetEngine().GetTime().TotalTime < 2) {
        RunFrames(1);
    }
    ASSERT_EQ(animator->CurrentStateName(), "Ani_Attack1");
    EXPECT_FLOAT_EQ(animator->speed, 4);
    // The strike runs at four times the speed and is over by now; the normal speed has to come
    // back with the run.
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(animator->speed, 1);
    EXPECT_EQ(animator->CurrentStateName(), "Ani_Run1");
}

TEST_F(PlayerReactionsTest, DeveloperKeysChangeTheSpeedAndJump) {
    Tap(KeyCode::W);
    EXPECT_FLOAT_EQ(Root()->MoveSpeed, 9);
    // More taps than are needed to use up a speed of 9 at one a tap: the speed must stop at 0 and
    // not turn negative.
    for (int i = 0; i < 10; ++i) {
        Tap(KeyCode::S);
    }
    EXPECT_FLOAT_EQ(Root()->MoveSpeed, 0);

    StartRun();
    Tap(KeyCode::Y);
    RunSeconds(0.3f);
    EXPECT_GT(Player()->transform()->Position().y, 1);
}

}  // namespace
}  // namespace Zandrel
