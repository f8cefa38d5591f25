/*
 * Checks how a named element of an open form becomes a point on the screen, and how a finger put
 * down there reaches it. The fixture opens a fresh home form for each test. A test then asks for a
 * position or presses, and runs a frame where it needs the effect, because a press is handled in
 * the next frame and not at once.
 */
#include "app/FormFinger.h"

#include <gtest/gtest.h>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "ui/FormTapSession.h"
#include "ui/HomeForm.h"

namespace Zandrel {
namespace {

class FormFingerTest : public TestSupport::FormTapSession {
protected:
    void SetUp() override {
        FormTapSession::SetUp();
        GameEntry::User().SetOldPlayer();
        Form<HomeForm>(UIFormId::HomeForm)->Close(true);
        UIExtension::OpenUIForm(UIFormId::HomeForm);
        RunFrames(1);
    }
};

TEST_F(FormFingerTest, FindsTheMiddleOfAnElementOnTheScreen) {
    // The settings button: 96 units square, 20 from the left and 14 from the top of the 720 by
    // 1280 canvas, which is the screen's size.
    std::optional<Vector2> middle = FormFinger::ScreenPosition(UIFormId::HomeForm, "SettingBtn");
    ASSERT_TRUE(middle);
    // The middle is 20 + 96 / 2 = 68 across and 14 + 96 / 2 = 62 down.
    EXPECT_FLOAT_EQ(middle->x, 68);
    EXPECT_FLOAT_EQ(middle->y, 62);
}

TEST_F(FormFingerTest, FollowsTheScreenSize) {
    // Half the canvas in both directions, so the point halves too: 68 becomes 34 and 62 becomes
    // 31.
    GetEngine().Touch().ScreenSize = {360, 640};
    std::optional<Vector2> middle = FormFinger::ScreenPosition(UIFormId::HomeForm, "SettingBtn");
    ASSERT_TRUE(middle);
    EXPECT_FLOAT_EQ(middle->x, 34);
    EXPECT_FLOAT_EQ(middle->y, 31);
    ASSERT_TRUE(FormFinger::Press(GetEngine(), UIFormId::HomeForm, "SettingBtn"));
    RunFrames(1);
    EXPECT_TRUE(Shown(UIFormId::HomeForm, "SettingWall"));
}

TEST_F(FormFingerTest, ATapReachesTheElementThroughThePointerEvents) {
    ASSERT_TRUE(FormFinger::Press(GetEngine(), UIFormId::HomeForm, "SettingBtn"));
    EXPECT_FALSE(Shown(UIFormId::HomeForm, "SettingWall")) << "not before the next frame";
    RunFrames(1);
    EXPECT_TRUE(Shown(UIFormId::HomeForm, "SettingWall"));
    EXPECT_TRUE(GetEngine().Touch().Fingers().empty()) << "the finger is lifted again";
}

TEST_F(FormFingerTest, RefusesWhatATapCouldNotReach) {
    EXPECT_FALSE(FormFinger::ScreenPosition(UIFormId::HomeForm, "SoundOn")) << "a hidden element";
    EXPECT_FALSE(FormFinger::Press(GetEngine(), UIFormId::HomeForm, "NoSuchElement"));
    EXPECT_FALSE(FormFinger::Press(GetEngine(), UIFormId::FailForm, "nextBtn")) << "not open";
    EXPECT_TRUE(FormFinger::CanPress(UIFormId::HomeForm, "growupBtn"));
    // Opens the settings panel over growupBtn. The button could be pressed just before, so the
    // refusal below comes from the cover alone.
    Tap(UIFormId::HomeForm, "SettingBtn");
    EXPECT_FALSE(FormFinger::Press(GetEngine(), UIFormId::HomeForm, "growupBtn"))
        << "under the settings panel";
    RunFrames(1);
    // No video one frame later shows that the refused press left no touch behind.
    EXPECT_EQ(Videos(), 0);
}

}  // namespace
}  // namespace Zandrel
