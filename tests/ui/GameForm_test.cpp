/*
 * Checks the form shown during a run: its labels, energy bar, stage title, punch effect and
 * guides. Some tests play the level with items laid on the track, while others set the player's
 * fields and fire the events directly, which lets them trace single frames. The expected stage
 * titles are looked up in the level table and the dictionary, so a reworded title does not break a
 * test. Elements are found by name in the open form.
 */
#include "ui/GameForm.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameEntry.h"
#include "data/DRWaterLevel.h"
#include "data/DataTableHelper.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "items/SceneBubble.h"
#include "items/SceneMoney.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "player/PlayerEvents.h"
#include "ui/FormSession.h"

namespace Zandrel {
namespace {

class GameFormTest : public TestSupport::FormSession {
protected:
    static UIText* Label(std::string_view name) { return Part<UIText>(UIFormId::GameForm, name); }
    // Requires every parent to be active too, and takes a missing element as not shown. Opacity
    // plays no part: an element in a form that is still transparent counts as shown.
    static bool Shown(std::string_view name) {
        GameObject* element = Element(UIFormId::GameForm, name);
        return element && element->ActiveInHierarchy();
    }
    static std::string StageTitle(int stage) {
        return GameEntry::Localization().GetString(
            DataTableHelper::GetDRWaterLevelByIndex(stage)->LevelTitle);
    }

    // Closes the form and opens it again, as the next level does.
    void Reopen() {
        // The form must be open, as the result is used without a check. No frame runs between
        // closing and opening, so the caller sees the very start of the opening.
        UIExtension::CloseUIForm(UIExtension::GetUIForm(UIFormId::GameForm)->SerialId());
        ASSERT_TRUE(UIExtension::OpenUIForm(UIFormId::GameForm).has_value());
    }
};

TEST_F(GameFormTest, BeforeTheRunItShowsTheLevelTheStartGuideAndTheGold) {
    Json seen = Seen("GameForm");
    EXPECT_TRUE(Shows(seen, "Level 1")) << seen;
    EXPECT_TRUE(Shows(seen, "Drag to steer")) << seen;
    EXPECT_TRUE(Shows(seen, "0")) << "the gold of a new record\n" << seen;
    EXPECT_TRUE(seen["buttons"].empty()) << "nothing on it keeps a finger from the track";
}

TEST_F(GameFormTest, PickUpsFillTheBarRetitleTheStageAndPayGold) {
    // The bubbles lie 0.6 apart along the track with the money just behind them, so a straight run
    // meets them one after another.
    for (float z : {3.0f, 3.6f, 4.2f, 4.8f, 5.4f}) {
        AddItem<SceneBubble>({0, 1, z});
    }
    AddItem<SceneMoney>({0, 1, 6});
    StartRun();
    RunSeconds(3);

    ASSERT_GE(Player()->CurrentLeveIndex, 4) << "six bubbles on the six energy of the start";
    EXPECT_FALSE(Shown("levelText")) << "hidden once the run started";
    EXPECT_FALSE(Shown("startGuide"));
    Json seen = Seen("GameForm");
    EXPECT_TRUE(Shows(seen, StageTitle(Player()->CurrentLeveIndex))) << seen;
    const int gold = GameEntry::User().GetDiamond();
    EXPECT_GE(gold, 10);
    EXPECT_TRUE(Shows(seen, std::to_string(gold))) << seen;
    // The bar eases towards the player's progress and may still trail it a little, hence the
    // tolerance.
    EXPECT_NEAR(Part<UIImage>(UIFormId::GameForm, "bar")->FillAmount, Player()->WaterLevelProgress,
                0.02f);
}

TEST_F(GameFormTest, AReopenedFormFadesInWithThePlayersStage) {
    Reopen();
    // Nothing is seen yet because the form starts transparent and no frame has run. The 0.4 s that
    // follow let it fade in.
    EXPECT_TRUE(Seen("GameForm")["texts"].empty()) << Seen("GameForm");
    RunSeconds(0.4f);
    Json seen = Seen("GameForm");
    EXPECT_TRUE(Shows(seen, "Level 1")) << seen;
    EXPECT_EQ(Label("waterTitle")->Text(), StageTitle(Player()->CurrentLeveIndex));
}

TEST_F(GameFormTest, TheBarStartsEmptyAndFillsATenthOfTheWayEachFrame) {
    Reopen();
    UIImage* bar = Part<UIImage>(UIFormId::GameForm, "bar");
    EXPECT_EQ(bar->FillAmount, 0);
    Player()->WaterLevelProgress = 0.5f;
    RunFrames(1);
    // A tenth of the remaining way: 0 + 0.5 / 10 = 0.05. The next frame has 0.45 left to go and
    // adds 0.045, which makes 0.095. The steps shrink as the bar nears its goal.
    EXPECT_NEAR(bar->FillAmount, 0.05f, 1e-6f);
    RunFrames(1);
    EXPECT_NEAR(bar->FillAmount, 0.095f, 1e-6f);
}

TEST_F(GameFormTest, ANewStagePopsItsTitleLargeAndThenHidesIt) {
    // Set before the event is fired, because the event carries its type and the player but no
    // stage number.
    Player()->CurrentLeveIndex = 5;
    GameEntry::Event().Fire<PlayerEventData>(nullptr, PlayerEventType::LeveChanged,
                                             ObjectRef<PlayerEntity>(Player()));
    RunFrames(2);
    EXPECT_TRUE(Shown("waterBigTitle"));
    EXPECT_EQ(Label("waterBigTitle")->Text(), StageTitle(5));
    EXPECT_EQ(Label("waterTitle")->Text(), StageTitle(5));
    RunSeconds(1);
    EXPECT_FALSE(Shown("waterBigTitle"));

    // Fired once the title has gone, so that if it showed again, this event would be the cause.
    GameEntry::Event().Fire<PlayerEventData>(nullptr, PlayerEventType::GetDiamond,
                                             ObjectRef<PlayerEntity>(Player()));
    RunFrames(2);
    EXPECT_FALSE(Shown("waterBigTitle")) << "only a stage change pops a title";
}

TEST_F(GameFormTest, TwoEnergyChangesRestartOnePunchInsteadOfStackingTwo) {
    Transform* widget = Element(UIFormId::GameForm, "progress")->transform();
    // The second change comes three frames after the first, in the middle of its punch. A punch
    // that took the enlarged scale for its resting size would not bring the widget back to 1.
    for (int i = 0; i < 2; ++i) {
        GameEntry::Event().Fire<PlayerWaterChangeEvent>(nullptr, 1,
                                                        ObjectRef<PlayerEntity>(Player()));
        RunFrames(3);
    }
    EXPECT_NE(widget->LocalScale().x, 1) << "punching";
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(widget->LocalScale().x, 1) << "back to its size";
}

TEST_F(GameFormTest, InTheVideoModeTheGuidesAndTheWidgetStayHidden) {
    Game::GetInstance()->IsCPI = true;
    // The mode is switched on while the form is open, so the form is opened again to start out in
    // it.
    Reopen();
    RunFrames(2);
    EXPECT_FALSE(Shown("startGuide"));
    EXPECT_FALSE(Shown("progress"));
    EXPECT_TRUE(Shown("levelText"));
}

TEST_F(GameFormTest, TheFingerSwingsAcrossItsTrackAndBack) {
    Transform* finger = Element(UIFormId::GameForm, "finger")->transform();
    // Both start far outside the track, so the first frame replaces them.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames(1);
        lowest = std::min(lowest, finger->LocalPosition().x);
        highest = std::max(highest, finger->LocalPosition().x);
    }
    // Positions are sampled once a frame and can miss the turning points, so a distance of 4 is
    // allowed at either end.
    EXPECT_NEAR(lowest, GameForm::FingerFromX, 4);
    EXPECT_NEAR(highest, GameForm::FingerFromX + GameForm::FingerSweep, 4);
}

struct GuideCase {
    const char* name;
    // In the cases below, 2 asks for a finger on the screen, while 1 and 7 ask for it to be
    // lifted.
    int checkType;
    const char* guide;
    bool fingerDown;
    // Whether the guide still shows 1.5 s later.
    bool stays;
};

class GameFormGuideTest : public GameFormTest, public ::testing::WithParamInterface<GuideCase> {};

// The finger is the root's touch flag: a real finger would start the run, and the level's own
// dialog boxes would show their guides too.
TEST_P(GameFormGuideTest, AGuideLoopsUntilThePlayerDoesWhatItAsks) {
    const GuideCase& c = GetParam();
    Root()->IsTouch = c.fingerDown;
    GameEntry::Event().Fire<PlayerCheckDialogEvent>(nullptr, c.checkType);
    RunFrames(2);
    ASSERT_TRUE(Shown(c.guide));
    // Still inside the 0.8 s fade, so the guide shows whatever the finger does. After the further
    // second, the guide remains only if its request is unmet.
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown(c.guide)) << "fading for 0.8 s";
    RunSeconds(1);
    EXPECT_EQ(Shown(c.guide), c.stays);
    if (c.stays) {
        // Turns the flag to what the guide asks for. The second that follows lets the running fade
        // end, after which no new one should start.
        Root()->IsTouch = !c.fingerDown;
        RunSeconds(1);
        EXPECT_FALSE(Shown(c.guide)) << "doing what it asks ends it";
    }
    EXPECT_EQ(Element(UIFormId::GameForm, c.guide)->GetComponent<OpacityGroup>()->Alpha, 1)
        << "ready for the next showing";
}

// Types 1 and 2 are tried with the finger up and down. "HoldWhileLifted" asks for a hold while
// nothing touches the screen, so its guide stays; "HoldWhileHeld" has what it asks for and ends
// after one fade.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, GameFormGuideTest,
    ::testing::Values(GuideCase{"HoldWhileLifted", 2, "holdOnAni", false, true},
                      GuideCase{"HoldWhileHeld", 2, "holdOnAni", true, false},
                      GuideCase{"ReleaseWhileHeld", 1, "holdOffAni", true, true},
                      GuideCase{"ReleaseWhileLifted", 1, "holdOffAni", false, false},
                      GuideCase{"AnyOtherTypeReleases", 7, "holdOffAni", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
