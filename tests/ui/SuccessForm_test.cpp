/*
 * Drives the form shown after a won level: its labels, the swinging pointer that picks a
 * multiplier, the video that pays the award times that multiplier, and the button that leaves for
 * a flat reward. Each fixture test starts with the level just won and the form open, then taps
 * buttons, answers videos and runs frames by hand. Time matters throughout, since the pointer
 * moves with the frames and a paid video completes the level only after a delay. Most checks
 * compare the user's gold before and after a step.
 */
#include "ui/SuccessForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/GameEntry.h"
#include "core/MathUtil.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "platform/engine/Transform.h"
#include "platform/touch/TouchInput.h"
#include "ui/FormTapSession.h"

namespace Zandrel {
namespace {

constexpr int Award = 50;  // "Level.AwardMoney" of the shipped configuration

class SuccessFormTest : public TestSupport::FormTapSession {
protected:
    void SetUp() override {
        FormTapSession::SetUp();
        Game::GetInstance()->SuccessGame(nullptr);
        RunFrames(1);
        ASSERT_NE(Form(), nullptr);
    }

    static SuccessForm* Form() { return FormTapSession::Form<SuccessForm>(UIFormId::SuccessForm); }

    // The tests compare signed angles, such as -60 for a pointer right of centre, so the Euler
    // angle goes through ClampEuler first.
    static float PointerAngle() {
        return Kv::MathUtil::ClampEuler(Element(UIFormId::SuccessForm, "arrowImg")
                                            ->transform()
                                            ->LocalRotation()
                                            .EulerAngles()
                                            .z);
    }

    // The swing phase that brings the pointer to angle in the next frame.
    void PointerNextFrameAt(float angle) {
        // Inverts angle = SwingDegrees * sin(phase), then takes off the phase that one frame adds,
        // so the next update lands on the angle. For angle 0 the phase is set to minus one frame's
        // step. The angle must lie within SwingDegrees either way, or asin has no result.
        Form()->addRotation =
            std::asin(angle / SuccessForm::SwingDegrees) - FrameSeconds * SuccessForm::SwingSpeed;
    }
};

TEST_F(SuccessFormTest, ShowsTheLevelTheAwardAndTheBalance) {
    // The balance changes while the form is already open, so the label has to follow the current
    // amount and not the one at opening.
    GameEntry::User().AddDiamond(30);
    RunFrames(2);
    EXPECT_EQ(Text(UIFormId::SuccessForm, "levelText"), "Level 1 Complete!");
    EXPECT_EQ(Text(UIFormId::SuccessForm, "goldText"), "50");
    EXPECT_EQ(Text(UIFormId::SuccessForm, "diamondText"),
              std::to_string(GameEntry::User().GetDiamond()));
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(SuccessFormTest, LeavingPaysTheFlatRewardAndCompletesTheLevelOnce) {
    EXPECT_FALSE(FormFinger::CanPress(UIFormId::SuccessForm, "nextBtn")) << "hidden at first";
    // The button cannot be pressed when the form opens; a little over a second of frames brings it
    // in before its place is used.
    RunSeconds(1.05f);
    const Vector2 next = *FormFinger::ScreenPosition(UIFormId::SuccessForm, "nextBtn");
    const int gold = GameEntry::User().GetDiamond();

    // A double tap: two fingers on the button in the same frame.
    TouchInput& touch = GetEngine().Touch();
    // No frame runs between the downs and the ups, so the single frame below has to deal with both
    // presses.
    for (int finger : {FormFinger::FingerIndex, FormFinger::FingerIndex + 1}) {
        touch.FingerDown(finger, next);
    }
    for (int finger : {FormFinger::FingerIndex, FormFinger::FingerIndex + 1}) {
        touch.FingerUp(finger, next);
    }
    RunFrames(1);

    EXPECT_EQ(GameEntry::User().GetDiamond(), gold + SuccessForm::FlatReward);
    // The level goes from 1 to 2; a second press that counted would make it 3 and pay the flat
    // reward twice.
    EXPECT_EQ(GameEntry::User().GetLevelIndexForUI(), 2);
    EXPECT_EQ(GameEntry::User().GetLevelIndexForGame(0), 2);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::SuccessForm));
    RunFrames(6);
    EXPECT_EQ(Game::GetInstance()->CurrentGame()->currentLevelIndex, 2) << "the next level";
}

struct ZoneCase {
    const char* name;
    float angle;
    int multiplier;
};

class SuccessFormZoneTest : public SuccessFormTest,
                            public ::testing::WithParamInterface<ZoneCase> {};

// Positive angles turn the pointer anticlockwise, to the dial's left.
TEST_P(SuccessFormZoneTest, TheZoneUnderThePointerGivesTheMultiplierThatAVideoPays) {
    const ZoneCase& zone = GetParam();
    // The video is asked for first and left unanswered, so that once the pointer is placed a
    // single frame passes before the payment.
    Tap(UIFormId::SuccessForm, "videoBtn");
    ASSERT_EQ(Videos(), 1);
    PointerNextFrameAt(zone.angle);
    RunFrames(1);
    EXPECT_NEAR(PointerAngle(), zone.angle, 0.01f);
    EXPECT_EQ(Form()->MutNum, zone.multiplier);

    const int gold = GameEntry::User().GetDiamond();
    AnswerVideo(0);
    // For InnerRight the pointer stands at -30, the multiplier is 3 and the answer adds 3 * 50 =
    // 150 gold.
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold + zone.multiplier * Award);
    // This frame would move a pointer that still swings, and it also lets the label, which trails
    // the multiplier by a frame, show the paid amount.
    RunFrames(1);
    EXPECT_NEAR(PointerAngle(), zone.angle, 0.01f) << "the pointer stops once paid";
    EXPECT_EQ(Text(UIFormId::SuccessForm, "multipleText"), std::to_string(zone.multiplier * Award));
}

INSTANTIATE_TEST_SUITE_P(
    Angles, SuccessFormZoneTest,
    ::testing::Values(ZoneCase{"Centre", 0, 5}, ZoneCase{"RightOfCentre", -10, 5},
                      ZoneCase{"InnerRight", -30, 3}, ZoneCase{"OuterRight", -60, 2},
                      ZoneCase{"InnerLeft", 30, 3}, ZoneCase{"OuterLeft", 70, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SuccessFormZones, EdgesBelongToTheZoneBelowThem) {
    // An upper edge still counts for its own zone: 17 gives 5 while 17.5 gives 3. The lowest end,
    // -89, has no zone below it and gives 2. Beyond 89 on either side the result is 0. The zones
    // are not symmetric, as the centre reaches from -14 to 17.
    const ZoneCase edges[] = {
        {"FarRightEnd", -89, 2},        {"PastFarRight", -89.5f, 0},  {"OuterRightTop", -51, 2},
        {"InnerRightStart", -50.9f, 3}, {"InnerRightTop", -14, 3},    {"CentreStart", -13.9f, 5},
        {"CentreTop", 17, 5},           {"InnerLeftStart", 17.5f, 3}, {"InnerLeftTop", 52, 3},
        {"OuterLeftStart", 52.1f, 2},   {"FarLeftEnd", 89, 2},        {"PastFarLeft", 89.5f, 0}};
    for (const ZoneCase& edge : edges) {
        EXPECT_EQ(SuccessForm::GetAngleNumber(edge.angle), edge.multiplier) << edge.name;
    }
}

TEST_F(SuccessFormTest, ThePointerSwingsAcrossEveryZoneAndTheLabelFollows) {
    float lowest = 0, highest = 0;
    std::set<int> seen;
    for (int frame = 0; frame < 130; ++frame) {  // a little over one swing there and back
        RunFrames(1);
        float angle = PointerAngle();
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
        EXPECT_EQ(Form()->MutNum, SuccessForm::GetAngleNumber(angle));
        seen.insert(Form()->MutNum);
    }
    EXPECT_LT(lowest, -87);
    EXPECT_GT(highest, 87);
    EXPECT_GE(lowest, -SuccessForm::SwingDegrees - 0.01f);
    // Zero is not in the set, so no sampled frame may find the pointer outside the zones.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 5}));
    // Read before the next frame, because that frame moves the multiplier on while the label still
    // shows this one.
    int shown = Form()->MutNum;
    RunFrames(1);
    EXPECT_EQ(Text(UIFormId::SuccessForm, "multipleText"), std::to_string(shown * Award))
        << "the label shows the multiplier of the frame before";
}

TEST_F(SuccessFormTest, AVideoThatDoesNotPayLeavesTheFormAsItWas) {
    const int gold = GameEntry::User().GetDiamond();
    Tap(UIFormId::SuccessForm, "videoBtn");
    Tap(UIFormId::SuccessForm, "videoBtn");
    EXPECT_EQ(Videos(), 1) << "two quick taps ask for one video";
    // An answer of 0 is the one that pays in these tests; 1 is a video that ended without a
    // reward.
    AnswerVideo(1);
    float before = PointerAngle();
    RunFrames(1);
    EXPECT_NE(PointerAngle(), before) << "still swinging";
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold);
    Tap(UIFormId::SuccessForm, "videoBtn");
    EXPECT_EQ(Videos(), 2) << "the button works again";
}

TEST_F(SuccessFormTest, APaidVideoCompletesTheLevelHalfASecondLater) {
    Tap(UIFormId::SuccessForm, "videoBtn");
    AnswerVideo(0);
    // The checks at 0.4 and 0.6 seconds lie on both sides of the half-second delay, with room for
    // time that moves in whole frames.
    RunSeconds(0.4f);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::SuccessForm));
    RunSeconds(0.2f);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::SuccessForm));
    EXPECT_EQ(GameEntry::User().GetLevelIndexForUI(), 2);
}

TEST_F(SuccessFormTest, APaidVideoIsSavedAtOnceAndASecondAnswerPaysNothing) {
    const int gold = GameEntry::User().GetDiamond();
    Tap(UIFormId::SuccessForm, "videoBtn");
    AnswerVideo(0);
    // The multiplier can be read after the payment because the pointer stops once paid.
    const int paid = gold + Form()->MutNum * Award;
    EXPECT_EQ(GameEntry::User().GetDiamond(), paid);
    SendVideoAnswer(0);
    EXPECT_EQ(GameEntry::User().GetDiamond(), paid);
    // The restart comes before the half-second delay has run out, so the gold can come back only
    // if the payment itself saved it.
    Restart();
    EXPECT_EQ(GameEntry::User().GetDiamond(), paid) << "saved before the level completes";
}

TEST_F(SuccessFormTest, AnAnswerAfterTheFormClosedPaysNothing) {
    Tap(UIFormId::SuccessForm, "videoBtn");
    RunSeconds(1.05f);
    Tap(UIFormId::SuccessForm, "nextBtn");
    // Taken after the flat reward has been paid, so the late answer is all that could still change
    // it.
    const int gold = GameEntry::User().GetDiamond();
    AnswerVideo(0);
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold);
}

TEST_F(SuccessFormTest, TheNextWonLevelsFormSwingsAgainAfterAPaidVideo) {
    Tap(UIFormId::SuccessForm, "videoBtn");
    AnswerVideo(0);
    // Covers the half-second delay before the level completes; the frames after it bring in the
    // next level.
    RunSeconds(0.6f);
    RunFrames(6);
    ASSERT_NE(Player(), nullptr) << "the next level is in";
    Game::GetInstance()->SuccessGame(nullptr);
    RunFrames(1);
    // The previous form's pointer stopped when its video paid. A change between two frames shows
    // that this stop was not carried over to the new form.
    float before = PointerAngle();
    RunFrames(1);
    EXPECT_NE(PointerAngle(), before);
    EXPECT_FALSE(Form()->isresult);
}

}  // namespace
}  // namespace Zandrel
