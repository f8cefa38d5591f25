/*
 * Loses the first level in a full game session and checks the fail form's texts, the replay behind
 * its button, and its opening from a layout without that button. A test calls FailGame and runs a
 * frame before it reads the form. The last fixture hands the session an altered copy of the
 * content through SessionAssets.
 */
#include "ui/FailForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "support/LogCapture.h"
#include "ui/FormTapSession.h"

namespace Zandrel {
namespace {

class FailFormTest : public TestSupport::FormTapSession {};

TEST_F(FailFormTest, LeavingPlaysTheSameLevelAgain) {
    // Kept for its address alone. It is not dereferenced after the tap, when another game has
    // taken its place.
    GameBase* lost = Game::GetInstance()->CurrentGame();
    Game::GetInstance()->FailGame(nullptr);
    RunFrames(1);
    EXPECT_EQ(Text(UIFormId::FailForm, "levelText"), "Level 1 Failed");
    EXPECT_EQ(Interstitials(), 1);
    const int gold = GameEntry::User().GetDiamond();

    Tap(UIFormId::FailForm, "nextBtn");
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::FailForm));
    // The tap's own frame closes the form; these six give the replayed level time to load before
    // it is examined.
    RunFrames(6);
    GameBase* replay = Game::GetInstance()->CurrentGame();
    EXPECT_NE(replay, lost);
    EXPECT_EQ(replay->currentLevelIndex, 1);
    EXPECT_NE(replay->Player(), nullptr);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::HomeForm));
    EXPECT_EQ(GameEntry::User().GetLevelIndexForUI(), 1);
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold) << "a lost level pays nothing";
}

TEST_F(FailFormTest, ThePresentationBuildShowsNoLevelNumber) {
    Game::GetInstance()->IsCPI = true;
    Game::GetInstance()->FailGame(nullptr);
    RunFrames(1);
    // Two spaces: the number is left out, while the blanks on both sides of it stay.
    EXPECT_EQ(Text(UIFormId::FailForm, "levelText"), "Level  Failed");
}

TEST_F(FailFormTest, TheBalanceFollowsTheRecord) {
    Game::GetInstance()->FailGame(nullptr);
    RunFrames(1);
    GameEntry::User().AddDiamond(25);
    RunFrames(2);
    EXPECT_EQ(Text(UIFormId::FailForm, "diamondText"),
              std::to_string(GameEntry::User().GetDiamond()));
}

// A copy of the shipped content whose fail form has lost its button.
class FailFormWithoutButtonTest : public TestSupport::FormTapSession {
protected:
    std::filesystem::path SessionAssets() override {
        CopyShippedAssets();
        std::filesystem::path layout = GameMainFile("UI/UIForms/FailForm.form");
        std::string text = ReadFile(layout);
        // The 15 is the length of "element nextBtn", so the rest of the layout is untouched. If
        // the text were not found, replace would throw and the test would stop here.
        WriteFile(layout, text.replace(text.find("element nextBtn"), 15, "element retryBtn"));
        return AssetsDir();
    }
};

TEST_F(FailFormWithoutButtonTest, IsToldNamingTheLayoutAndStillOpens) {
    // Starts before the level is lost, so that a warning given while the form opens is caught.
    TestSupport::LogCapture log;
    Game::GetInstance()->FailGame(nullptr);
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Layout 'Assets/GameMain/UI/UIForms/FailForm.form' has no element "
                             "'nextBtn'."));
    EXPECT_EQ(Text(UIFormId::FailForm, "levelText"), "Level 1 Failed");
}

}  // namespace
}  // namespace Zandrel
