/*
 * Plays the player's half of the boss fight with the battle form open and checks damage,
 * animations, effects and how the fight ends. Attack and BeHit change the two progress values at
 * once, while the attack's end, the hit effect and the win forms come later on timers, so the
 * tests step time to just before or just after those moments. Expected numbers are worked out from
 * the game's configuration and the player's current stage. Because a press during a running attack
 * is ignored, loops of attacks wait out the delay between presses. One fixture edits the stage
 * table to take away the player's strength.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "flow/Game.h"
#include "items/ShowEffect.h"
#include "items/ShownEffects.h"
#include "platform/engine/Animator.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/EntityManager.h"
#include "player/PlayerSession.h"
#include "support/LogCapture.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {
namespace {

// The player's side of the boss fight, with the battle form open as at the battle line.
class PlayerBattleTest : public TestSupport::PlayerSession {
protected:
    void SetUp() override {
        PlayerSession::SetUp();
        // The base set-up comes first, as it provides the game that enters the battle here. The
        // form needs a frame to open, and if it does not, the failed assert keeps gtest from
        // running the test body.
        Game::GetInstance()->CurrentGame()->Battle(std::make_shared<GameResultArgs>(true));
        RunFrames(1);
        ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::BattleForm));
    }

    static int BossHp() { return GameEntry::Config().GetInt(ConfigKeys::BossHp); }
    static int BossHit() { return GameEntry::Config().GetInt(ConfigKeys::BossAttackNum); }
    // A little past the delay, so the attack's end is due.
    static float AttackDelay() {
        return GameEntry::Config().GetFloat(ConfigKeys::PlayerAttackDelay) + 0.05f;
    }
    std::string Animation() const { return Player()->GetAnimator()->CurrentStateName(); }
    // The share of boss HP left after that many attacks: with 100 HP and an attack of 10, two
    // attacks leave 0.8. The attack is read at the time of the call, so the stage must not change
    // between the blows counted.
    float BossLeft(int attacks) const {
        return static_cast<float>(BossHp() - attacks * Player()->GetCurAttack()) /
               static_cast<float>(BossHp());
    }
};

TEST_F(PlayerBattleTest, PressesWhileAnAttackRunsAreIgnored) {
    Player()->Attack();
    EXPECT_FLOAT_EQ(Player()->GetBossProgress(), BossLeft(1));
    EXPECT_TRUE(Animation() == "Ani_Attack1" || Animation() == "Ani_Attack2") << Animation();
    RunSeconds(AttackDelay() / 2);
    Player()->Attack();
    EXPECT_FLOAT_EQ(Player()->GetBossProgress(), BossLeft(1));

    // Both halves together pass one full delay since the first press. Idle at this point shows
    // that the ignored press did not restart the wait.
    RunSeconds(AttackDelay() / 2);
    EXPECT_EQ(Animation(), "Ani_Idle2");
    Player()->Attack();
    EXPECT_FLOAT_EQ(Player()->GetBossProgress(), BossLeft(2));
}

TEST_F(PlayerBattleTest, TheFinishingBlowPlaysTheFourthAttackAndTheLevelIsWonLater) {
    Player()->CurrentLeveIndex = 5;
    // Rounds up in whole numbers: 100 HP against an attack of 30 gives 129 / 30 = 4 blows. The
    // loop runs one fewer, leaving the finishing blow to be checked on its own.
    const int needed = (BossHp() + Player()->GetCurAttack() - 1) / Player()->GetCurAttack();
    std::set<std::string> ordinary;
    for (int i = 1; i < needed; ++i) {
        Player()->Attack();
        ordinary.insert(Animation());
        EXPECT_GT(Player()->GetBossProgress(), 0);
        RunSeconds(AttackDelay());
    }
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::BattleForm));
    for (const std::string& name : ordinary) {
        EXPECT_TRUE(name == "Ani_Attack1" || name == "Ani_Attack2") << name;
    }

    // Capturing starts after the ordinary blows, so the message found below belongs to the last
    // one.
    TestSupport::LogCapture log;
    Player()->Attack();
    EXPECT_EQ(Player()->GetBossProgress(), 0);
    EXPECT_EQ(Animation(), "Ani_Attack4");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "胜利"));
    RunFrames(1);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::BattleForm));
    // The run completes 6.5 s after the blow and reports its success a second later.
    RunSeconds(7.4f);
    // The report is due at 6.5 + 1 = 7.5 s. The form is still absent at about 7.4 s and there at
    // about 7.6 s.
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::SuccessForm));
    RunSeconds(0.2f);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::SuccessForm));
}

TEST_F(PlayerBattleTest, ALateBlowOfTheBeatenBossDoesNotCount) {
    Player()->CurrentLeveIndex = 5;
    while (Player()->GetBossProgress() > 0) {
        Player()->Attack();
        RunSeconds(AttackDelay());
    }
    // A hit worth all the player's HP would kill in a running fight. With the boss beaten it must
    // take nothing off.
    Player()->BeHit(Player()->GetCurHp());
    EXPECT_EQ(Player()->GetPlayerProgress(), 1);
    EXPECT_NE(Player()->State, PlayerState::Dead);
}

TEST_F(PlayerBattleTest, AHitThatKillsDuringAnAttackKeepsTheFightingIdleAway) {
    Player()->Attack();
    const std::string attack = Animation();
    Player()->BeHit(Player()->GetCurHp());
    ASSERT_EQ(Player()->State, PlayerState::Dead);
    // The end of the attack falls due after the death. It would normally switch to Ani_Idle2, so
    // an unchanged animation shows that it left the dead player alone.
    RunSeconds(AttackDelay());
    EXPECT_EQ(Animation(), attack);
}

TEST_F(PlayerBattleTest, ABossHitShowsOnThePlayerAMomentLater) {
    TestSupport::ShownEffects effects(GameEntry::Event());
    Player()->BeHit(BossHit());
    // Stops two frames short of the delay; the three frames after the empty check then end one
    // frame past it.
    RunSeconds(PlayerEntity::HitEffectDelay - 2 * FrameSeconds);
    EXPECT_TRUE(effects.All().empty());
    RunSeconds(3 * FrameSeconds);
    ASSERT_EQ(effects.TypeIds(), std::vector<int>{EffectId::PlayerHit});
    EXPECT_LT(Vector3::Distance(effects.All()[0].Position,
                                Player()->transform()->Position() + Vector3{0, 1.3f, 0}),
              1e-4f);
}

// Hits of the boss at each growth stage: the bar empties with the hit that kills, not before.
class PlayerBattleHitTest : public PlayerBattleTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerBattleHitTest, ThePlayerBarEmptiesExactlyWhenTheHitsKill) {
    Player()->CurrentLeveIndex = GetParam();
    const int hp = Player()->GetCurHp();
    // Rounds up as well: 10 HP and hits of 3 give 12 / 3 = 4, so three hits are survived and the
    // fourth kills even though it exceeds what is left.
    const int hits = (hp + BossHit() - 1) / BossHit();
    for (int i = 1; i < hits; ++i) {
        Player()->BeHit(BossHit());
        EXPECT_NE(Player()->State, PlayerState::Dead) << "hit " << i;
        EXPECT_FLOAT_EQ(Player()->GetPlayerProgress(),
                        static_cast<float>(hp - i * BossHit()) / static_cast<float>(hp));
    }
    Player()->BeHit(BossHit());
    EXPECT_EQ(Player()->State, PlayerState::Dead);
    EXPECT_EQ(Player()->GetPlayerProgress(), 0);

    // A dead character cannot attack.
    Player()->Attack();
    // The boss's bar is still full, as no attack was made before the player died.
    EXPECT_EQ(Player()->GetBossProgress(), 1);
}

// Range leaves out its end, so this covers stages 1 to 5.
INSTANTIATE_TEST_SUITE_P(Stages, PlayerBattleHitTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

TEST_F(PlayerBattleTest, HidingThePlayerResetsTheFight) {
    Player()->Attack();
    Player()->BeHit(BossHit());
    // The pointer is fetched before the hide, after which the player is no longer a shown entity
    // to look up.
    MyPlayerEntity* player = Player();
    GameEntry::Entity().HideEntity(Game::GetInstance()->CurrentGame()->PlayerEntityId);
    // Read in the same frame, before the hidden object's memory goes.
    EXPECT_EQ(player->GetBossProgress(), 1);
    EXPECT_EQ(player->GetPlayerProgress(), 1);
    EXPECT_EQ(player->attackIndex, 1);
}

// The shipped game with no strength at the starting stage.
class PlayerBattleNoAttackTest : public PlayerBattleTest {
protected:
    std::filesystem::path GameAssets() override {
        CopyShippedAssets();
        const std::filesystem::path table = GameMainFile("DataTables/WaterLevel.txt");
        std::istringstream rows(ReadFile(table));
        std::string edited;
        for (std::string row; std::getline(rows, row);) {
            // The stage row of LevelIndex 3: its Attack is the next to last cell.
            if (row.starts_with("\t3\t")) {
                // Searches from the end of the row: hp is the tab before the last cell, attack the
                // tab before the one next to it. A row ending in 7 and 40 comes to end in 0 and
                // 40, with all earlier cells kept.
                const size_t hp = row.rfind('\t');
                const size_t attack = row.rfind('\t', hp - 1);
                row = row.substr(0, attack + 1) + "0" + row.substr(hp);
            }
            // getline drops the line break, so it is put back here.
            edited += row + "\n";
        }
        WriteFile(table, edited);
        return AssetsDir();
    }
};

TEST_F(PlayerBattleNoAttackTest, AnAttackOfZeroNeverDefeatsTheBoss) {
    // The edited row counts only if the player starts at stage 3, so both asserts confirm that the
    // change reached the game.
    ASSERT_EQ(Player()->CurrentLeveIndex, 3);
    ASSERT_EQ(Player()->GetCurAttack(), 0);
    TestSupport::LogCapture log;
    for (int i = 0; i < 40; ++i) {
        Player()->Attack();
        // Without this wait the later presses would be ignored and the loop would test a single
        // attack.
        RunSeconds(AttackDelay());
    }
    EXPECT_EQ(Player()->GetBossProgress(), 1);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::BattleForm));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "胜利"));
}

}  // namespace
}  // namespace Zandrel
