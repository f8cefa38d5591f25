/*
 * Plays the boss fight through the real player session and checks that the growth stage alone
 * decides who wins, within a set length of time. The session is put straight at the battle line,
 * the finger taps frame by frame until the boss is beaten or the player is dead, and then the
 * matching result form must open. Times come from the engine's clock, not the wall clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AutoplayFinger.h"
#include "player/PlayerSession.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

// The first level's boss fight from the battle line, at a chosen growth stage, with the
// autoplay finger tapping the attack button 5 to 8 times a second.
struct FightCase {
    const char* name;
    // Written to CurrentLeveIndex before the fight; stages 1 and 2 are expected to lose, 3 to 5 to
    // win.
    int stage;
    bool wins;
};

class BossFightTest : public TestSupport::PlayerSession,
                      public ::testing::WithParamInterface<FightCase> {};

TEST_P(BossFightTest, ThePlayersGrowthDecidesAFightOfFiveToFifteenSeconds) {
    StartRun();
    Player()->CurrentLeveIndex = GetParam().stage;
    Player()->State = PlayerState::OverBattleLine;
    while (!UIExtension::HasUIForm(UIFormId::BattleForm)) {
        RunFrames(1);
    }
    const double begun = GetEngine().GetTime().TotalTime;
    AutoplayFinger finger(3);
    finger.Reset(GetEngine());
    // The 60 second cap ends a fight that nobody wins, which then fails the 15 second check below.
    while (Player()->GetBossProgress() > 0 && Player()->State != PlayerState::Dead &&
           GetEngine().GetTime().TotalTime - begun < 60) {
        finger.Frame(GetEngine());
        RunFrames(1);
    }
    const double fight = GetEngine().GetTime().TotalTime - begun;
    EXPECT_GE(fight, 5);
    EXPECT_LE(fight, 15);
    EXPECT_EQ(Player()->GetBossProgress() == 0, GetParam().wins) << "after " << fight << " s";

    const UIFormId result = GetParam().wins ? UIFormId::SuccessForm : UIFormId::FailForm;
    // The result form may take up to 600 frames to open, with the finger still tapping.
    for (int frame = 0; frame < 600 && !UIExtension::HasUIForm(result); ++frame) {
        finger.Frame(GetEngine());
        RunFrames(1);
    }
    EXPECT_TRUE(UIExtension::HasUIForm(result));
}

INSTANTIATE_TEST_SUITE_P(Stages, BossFightTest,
                         ::testing::Values(FightCase{"Drop", 1, false},
                                           FightCase{"Splash", 2, false},
                                           FightCase{"Wave", 3, true},
                                           FightCase{"Torrent", 4, true},
                                           FightCase{"Tsunami", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
