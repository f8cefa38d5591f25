/*
 * Plays the boss fight through its form: the state of the two progress bars, what the screen
 * report says about the attack button, and what taps on and beside that button do. SetUp starts a
 * run and forces the player over the battle line; the tests then read the bars from the form's
 * images and the true progress from the player.
 */
#include "ui/BattleForm.h"

#include <gtest/gtest.h>

#include "platform/ui/UIImage.h"
#include "ui/FormSession.h"

namespace Zandrel {
namespace {

// The first level's boss fight, reached by sending the player over the battle line.
class BattleFormTest : public TestSupport::FormSession {
protected:
    void SetUp() override {
        FormSession::SetUp();
        StartRun();
        Player()->State = PlayerState::OverBattleLine;
        // The form opens some frames after the state change. The limit of 120 ends the wait if it
        // never does, and the failed assertion then skips the test body.
        for (int frame = 0; frame < 120 && !UIExtension::HasUIForm(UIFormId::BattleForm); ++frame) {
            RunFrames(1);
        }
        ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::BattleForm));
        // Past the fade-in, so the button takes taps.
        RunSeconds(0.5f);
    }

    static float BossBar() { return Part<UIImage>(UIFormId::BattleForm, "bossPro_fg")->FillAmount; }
    static float PlayerBar() {
        return Part<UIImage>(UIFormId::BattleForm, "playerPro_fg")->FillAmount;
    }
    GameObject& AttackButton() { return *Element(UIFormId::BattleForm, "attackBtn"); }
};

TEST_F(BattleFormTest, ShowsBothBarsFullAndTheButtonWhereTheReportSaysItIs) {
    EXPECT_EQ(BossBar(), 1);
    EXPECT_EQ(PlayerBar(), 1);
    Json seen = Seen("BattleForm");
    ASSERT_EQ(seen["buttons"].size(), 1u) << seen;
    Vector2 middle = ScreenMiddle(AttackButton());
    EXPECT_EQ(seen["buttons"][0]["name"], "attackBtn");
    // The report may be off by one unit from the button's middle.
    EXPECT_NEAR(seen["buttons"][0]["x"].get<float>(), middle.x, 1);
    EXPECT_NEAR(seen["buttons"][0]["y"].get<float>(), middle.y, 1);
    EXPECT_TRUE(Shows(seen, "Attack!")) << seen;
}

TEST_F(BattleFormTest, ATapOnTheButtonAttacksAndTheBossBarFallsTowardsTheBoss) {
    Tap(AttackButton());
    // Read from the player and not from the bar, which lags behind it.
    const float boss = Player()->GetBossProgress();
    ASSERT_LT(boss, 1) << "the tap was an attack";
    // The bar closes a tenth of the gap each frame.
    float bar = BossBar();
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        // From a bar of 1 and a progress of 0.8, the frames give 0.98, 0.962 and 0.9458. Reading
        // the bar anew after each frame keeps small errors from adding up.
        const float expected = bar + (Player()->GetBossProgress() - bar) * 0.1f;
        EXPECT_NEAR(BossBar(), expected, 1e-5f);
        bar = BossBar();
    }
    EXPECT_LT(BossBar(), 1);
    EXPECT_GT(BossBar(), Player()->GetBossProgress());
}

TEST_F(BattleFormTest, ATapBesideTheButtonDoesNotAttack) {
    Vector2 middle = ScreenMiddle(AttackButton());
    // The touch is level with the button, so only its x of 60 puts it outside. A frame runs
    // between down and up so that the game sees both.
    GetEngine().Touch().FingerDown(3, {60, middle.y});
    RunFrames(1);
    GetEngine().Touch().FingerUp(3, {60, middle.y});
    RunFrames(1);
    EXPECT_EQ(Player()->GetBossProgress(), 1);
}

}  // namespace
}  // namespace Zandrel
