/*
 * Drives the home form by taps on its elements and checks sound, level strip, privacy guide,
 * hidden taps, growth video, shop and balance. The session starts on a new record with the privacy
 * guide up, whose mask blocks the rest of the form. Tests therefore first tap "NotAgree" or turn
 * the player into a returning one. Results are read from the player's record, the stored settings
 * and the calls kept by the scripted plug-ins. Reopen shows what an opening resets and what it
 * keeps.
 */
#include "ui/HomeForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "data/SoundSwitch.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "flow/NormalGame.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundManager.h"
#include "platform/ui/UIImage.h"
#include "ui/FormTapSession.h"

namespace Zandrel {
namespace {

using Strings = std::vector<std::string>;

class HomeFormTest : public TestSupport::FormTapSession {
protected:
    // The form is tried on a new record.
    bool AnswersThePrivacyGuide() const override { return false; }

    static HomeForm* Home() { return Form<HomeForm>(UIFormId::HomeForm); }

    // Closes the home form and opens it again, as the next level does.
    void Reopen() {
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(Home(), nullptr);
        // Closes without the fade, so the form is gone before the next line opens it again.
        Home()->Close(true);
        ASSERT_TRUE(UIExtension::OpenUIForm(UIFormId::HomeForm));
        RunFrames(1);
    }

    void BecomeReturningPlayer() {
        // The open form has already put up its guide for a new player. Only the next opening goes
        // by the changed record.
        GameEntry::User().SetOldPlayer();
        Reopen();
    }

    // Hides the inherited Tap that also takes a form, which is why the base class is named in the
    // call. Shown below does the same.
    void Tap(std::string_view element) { FormTapSession::Tap(UIFormId::HomeForm, element); }
    void TapTimes(std::string_view element, int times) {
        // A tap runs a frame of its own, so these are separate presses and not one long one.
        for (int i = 0; i < times; ++i) {
            Tap(element);
        }
    }
    static bool Shown(std::string_view element) {
        return FormTapSession::Shown(UIFormId::HomeForm, element);
    }

    static bool Muted(const char* group) { return GameEntry::Sound().GetSoundGroup(group)->Mute; }
    // A key that was not stored reads as not muted.
    static bool StoredMuted(const char* key) { return GameEntry::Setting().GetBool(key, false); }
};

TEST_F(HomeFormTest, TheSoundSwitchMutesEveryGroupAndTheChoiceSurvivesARestart) {
    BecomeReturningPlayer();
    Tap("SettingBtn");
    EXPECT_TRUE(Shown("SettingWall"));
    EXPECT_TRUE(Shown("Mask"));
    EXPECT_TRUE(Shown("SoundOn"));
    EXPECT_FALSE(Shown("SoundOff"));

    // The two elements show the current state, so tapping "SoundOn" switches the sound off and
    // puts "SoundOff" in its place.
    Tap("SoundOn");
    EXPECT_FALSE(Game::GetInstance()->IsSoundOn);
    EXPECT_FALSE(Shown("SoundOn"));
    EXPECT_TRUE(Shown("SoundOff"));
    for (const char* group : {"Music", "Sound", "UISound"}) {
        EXPECT_TRUE(Muted(group)) << group;
    }
    for (const char* key : {"Setting.MusicMuted", "Setting.SoundMuted", "Setting.UISoundMuted"}) {
        EXPECT_TRUE(StoredMuted(key)) << key;
    }

    // The new session shares just the data folder with the old one, so what holds after this line
    // was read from storage.
    Restart();
    EXPECT_FALSE(Game::GetInstance()->IsSoundOn);
    EXPECT_TRUE(Muted("Music"));
    // This also relies on the returning player having been stored: under a new player's guide the
    // button could not be reached and Tap would throw.
    Tap("SettingBtn");
    EXPECT_TRUE(Shown("SoundOff")) << "the switch shows the stored choice";
    Tap("SoundOff");
    EXPECT_TRUE(Game::GetInstance()->IsSoundOn);
    for (const char* group : {"Music", "Sound", "UISound"}) {
        EXPECT_FALSE(Muted(group)) << group;
    }
    EXPECT_FALSE(StoredMuted("Setting.UISoundMuted"));
    Tap("CloseSetting");
    EXPECT_FALSE(Shown("SettingWall"));
    EXPECT_FALSE(Shown("Mask"));
}

TEST_F(HomeFormTest, TheRunsMusicIsSilentWhileTheSwitchIsOff) {
    // A device of our own mixes what it is given, so the test can listen.
    auto mixing = std::make_unique<SilentAudioDevice>();
    // Taken before the pointer is moved away, since the sound manager owns the device from the
    // next line on.
    SilentAudioDevice& device = *mixing;
    GameEntry::Sound().SetDevice(std::move(mixing));
    BecomeReturningPlayer();
    Tap("SettingBtn");
    Tap("SoundOn");
    // The settings' mask would keep the next touch from starting the run.
    Tap("CloseSetting");
    StartRun();
    RunFrames(3);
    auto loud = [&device] {
        // One sample other than zero in the last mix is enough to count as sound.
        return std::ranges::any_of(device.LastMix(), [](int16_t sample) { return sample != 0; });
    };
    // Without something playing, the silence checked next would prove nothing about the switch.
    ASSERT_FALSE(GameEntry::Sound().Playing().empty()) << "the music plays on, unheard";
    EXPECT_FALSE(loud());
    // Set directly because the home form, and its switch with it, closes when the run starts.
    SoundSwitch::Set(true);
    RunFrames(1);
    EXPECT_TRUE(loud()) << "heard once switched on";
}

struct StripCase {
    const char* name;
    int level;
    std::vector<std::string> numbers;
    float fill;
};

class HomeFormStripTest : public HomeFormTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(HomeFormStripTest, ShowsTheBlockOfFiveLevelsThatHoldsTheLevel) {
    const StripCase& strip = GetParam();
    // Written straight into the record; the form is then reopened to draw its strip from it.
    GameEntry::User().Data().UILevelIndex = strip.level;
    Reopen();
    std::vector<std::string> shown;
    for (const char* dot : {"Level1", "Level2", "Level3", "Level4", "Level5"}) {
        // The number is addressed through its dot, because the five labels share the name
        // "Number".
        shown.push_back(Text(UIFormId::HomeForm, std::string(dot) + "/Number"));
    }
    EXPECT_EQ(shown, strip.numbers);
    EXPECT_FLOAT_EQ(
        Element(UIFormId::HomeForm, "HomeLevelProgress")->GetComponent<UIImage>()->FillAmount,
        strip.fill);
}

// A block starts one above a multiple of five, so level 7 shows 6 to 10. The bar gains 0.2 for
// each level passed in the block: level 4 has three behind it and gets 0.6. The last level breaks
// this step and fills the bar, so level 5 gets 1 and not 0.8.
INSTANTIATE_TEST_SUITE_P(
    Levels, HomeFormStripTest,
    ::testing::Values(StripCase{"First", 1, {"1", "2", "3", "4", "5"}, 0},
                      StripCase{"FourthOfTheFirstBlock", 4, {"1", "2", "3", "4", "5"}, 0.6f},
                      StripCase{"FifthFillsTheBar", 5, {"1", "2", "3", "4", "5"}, 1},
                      StripCase{"Seventh", 7, {"6", "7", "8", "9", "10"}, 0.2f},
                      StripCase{"Tenth", 10, {"6", "7", "8", "9", "10"}, 1},
                      StripCase{"Eleventh", 11, {"11", "12", "13", "14", "15"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeFormTest, ANewPlayerIsShownThePrivacyGuideUntilAgreeing) {
    EXPECT_TRUE(Shown("PrivateGuide"));
    EXPECT_TRUE(Shown("Mask"));
    Tap("NotAgree");
    EXPECT_FALSE(Shown("PrivateGuide"));
    EXPECT_FALSE(Shown("Mask"));
    // Refusing closes the guide but leaves the player new, which is what brings the guide back at
    // the next opening.
    EXPECT_TRUE(GameEntry::User().IsNewPlayer());

    Reopen();
    EXPECT_TRUE(Shown("PrivateGuide")) << "back at the next opening";
    Tap("PrivacyText1");
    Tap("UserAgreementText1");
    Tap("Agree");
    EXPECT_FALSE(Shown("PrivateGuide"));
    EXPECT_FALSE(GameEntry::User().IsNewPlayer());
    // The refusal from the first opening leads the list, followed by the two pages and the consent
    // in the order they were tapped.
    EXPECT_EQ(VendorCalls(), (Strings{"notAgreeAgreement", "jumpToPrivacyPolicyView",
                                      "jumpToUserAgreementView", "agreeAgreement"}));
    Reopen();
    EXPECT_FALSE(Shown("PrivateGuide"));
}

// The dimming mask under the guide takes every tap the guide does not: nothing below reacts,
// neither the track nor the form's own buttons, until the guide is answered.
TEST_F(HomeFormTest, TheMaskUnderThePrivacyGuideKeepsTapsFromWhatLiesBelow) {
    ASSERT_TRUE(Shown("PrivateGuide"));
    EXPECT_FALSE(FormFinger::CanPress(UIFormId::HomeForm, "shopBtn"));
    EXPECT_FALSE(FormFinger::CanPress(UIFormId::HomeForm, "SettingBtn"));
    // Tries to start a run through the mask. Both the open form and the unset flag show that the
    // touch did not get through.
    StartRun();
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::HomeForm));
    EXPECT_FALSE(Game::GetInstance()->GameStart);

    Tap("NotAgree");
    EXPECT_TRUE(FormFinger::CanPress(UIFormId::HomeForm, "shopBtn"));
    StartRun();
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::HomeForm));
    EXPECT_TRUE(Game::GetInstance()->GameStart);
}

TEST_F(HomeFormTest, TheMaskUnderTheSettingsKeepsTheTrackFromStartingTheRun) {
    BecomeReturningPlayer();
    Tap("SettingBtn");
    StartRun();
    EXPECT_FALSE(Game::GetInstance()->GameStart);
    Tap("CloseSetting");
    StartRun();
    EXPECT_TRUE(Game::GetInstance()->GameStart);
}

TEST_F(HomeFormTest, AReturningPlayerReachesTheSettingsLinksOnTheFourthTap) {
    BecomeReturningPlayer();
    Tap("SettingBtn");
    // Three taps pass without a call, and the fourth opens the page.
    TapTimes("PrivacyText", 3);
    EXPECT_TRUE(VendorCalls().empty());
    Tap("PrivacyText");
    TapTimes("UserAgreementText", 4);
    // Four more taps give exactly one more call, so the count begins anew after the page was
    // opened. The taps on the other link in between do not disturb it.
    TapTimes("PrivacyText", 4);
    EXPECT_EQ(VendorCalls(), (Strings{"jumpToPrivacyPolicyView", "jumpToUserAgreementView",
                                      "jumpToPrivacyPolicyView"}));
}

TEST_F(HomeFormTest, ANewPlayerReachesTheSettingsLinksAtOnce) {
    // Refusing keeps the player new, so a single tap on a link is enough here where a returning
    // player needs four.
    Tap("NotAgree");
    Tap("SettingBtn");
    Tap("PrivacyText");
    Tap("UserAgreementText");
    Tap("MoreGameBtn");
    EXPECT_EQ(VendorCalls(), (Strings{"notAgreeAgreement", "jumpToPrivacyPolicyView",
                                      "jumpToUserAgreementView", "jumpLeisureSubject"}));
}

TEST_F(HomeFormTest, ATapCountsOnceHoweverOftenTheFormOpened) {
    BecomeReturningPlayer();
    // By now the form has opened three times. A listener added at each opening and not removed
    // would count one tap several times, and the count would not be 2.
    Reopen();
    Tap("SettingBtn");
    TapTimes("PrivacyText", 2);
    EXPECT_EQ(Home()->PrivacyBtnClickCount, 2);
    Reopen();
    EXPECT_EQ(Home()->PrivacyBtnClickCount, 0) << "counted again from every opening";
}

TEST_F(HomeFormTest, EveryFifthTapOnTheNextThemePaysTheHiddenGold) {
    const int gold = GameEntry::User().GetDiamond();
    Tap("NotAgree");
    TapTimes("thameNext", 4);
    // Four taps pay nothing, so the gold after the fifth comes from that tap alone.
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold);
    Tap("thameNext");
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold + HomeForm::PlugGold);
    Reopen();
    // The player is still new, so the guide is up again and has to be answered before the theme
    // can be tapped.
    Tap("NotAgree");
    TapTimes("thameNext", 5);
    EXPECT_EQ(GameEntry::User().GetDiamond(), gold + 2 * HomeForm::PlugGold)
        << "the count carries over openings";
}

TEST_F(HomeFormTest, EveryFifthTapOnTheThemeRemovesTheStoredSettings) {
    Tap("NotAgree");
    GameEntry::User().AddDiamond(40);
    // Puts the record into the store, so that there is something whose removal can be seen.
    GameEntry::User().Save(false);
    TapTimes("thame", 4);
    EXPECT_TRUE(GameEntry::Setting().HasSetting("Setting.User"));
    Tap("thame");
    // The whole store is emptied, not just the player's entry.
    EXPECT_EQ(GameEntry::Setting().Count(), 0u);
    EXPECT_EQ(GameEntry::User().GetDiamond(), 40) << "the record in memory stays";
}

TEST_F(HomeFormTest, AGrowthVideoGrowsTheWaitingCharacterOnce) {
    Tap("NotAgree");
    const int energy = Player()->CurrentWaterCount;
    Tap("growupBtn");
    // Comes while the first video is still unanswered and must not ask for another.
    Tap("growupBtn");
    ASSERT_EQ(Videos(), 1) << "two quick taps ask for one video";
    // Code 0 pays the reward. The 1 sent further down stands for a video that did not pay, after
    // which the button must work again.
    AnswerVideo(0);
    EXPECT_GT(Player()->CurrentWaterCount, energy);

    Tap("growupBtn");
    AnswerVideo(1);
    const int grown = Player()->CurrentWaterCount;
    Tap("growupBtn");
    // One video for the first two taps, one for the third and one for the fourth. The last stays
    // unanswered, so the energy check after it shows that asking alone changes nothing.
    EXPECT_EQ(Videos(), 3) << "usable again after a video that did not pay";
    EXPECT_EQ(Player()->CurrentWaterCount, grown);
}

TEST_F(HomeFormTest, AGrowthVideoAnsweredAfterTheFormClosedGrowsNobody) {
    Tap("NotAgree");
    const int energy = Player()->CurrentWaterCount;
    Tap("growupBtn");
    // The video asked for by the earlier opening is still waiting when the form comes back, so its
    // answer arrives at an opening that did not ask for it.
    Reopen();
    AnswerVideo(0);
    EXPECT_EQ(Player()->CurrentWaterCount, energy);
    Tap("NotAgree");
    Tap("growupBtn");
    // The wait for an answer belongs to one opening; if it carried over, this tap would be ignored
    // and the number would stay at 1.
    EXPECT_EQ(Videos(), 2) << "the reopened form asks again";
}

TEST_F(HomeFormTest, TheShopButtonClicksVibratesAndOpensTheShop) {
    Tap("NotAgree");
    Tap("shopBtn");
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::ShopForm));
    // The button's own, and the shop's as it opens on its hats tab.
    EXPECT_EQ(Vibrations(), 2);
    const auto& playing = GameEntry::Sound().Playing();
    // Guards the calls to back() below, which need a list that is not empty.
    ASSERT_FALSE(playing.empty());
    EXPECT_EQ(playing.back().GroupName, "Sound");
    EXPECT_NE(playing.back().AssetName.find("ButtonClick"), std::string::npos);
}

TEST_F(HomeFormTest, TheBalanceFollowsTheRecord) {
    GameEntry::User().AddDiamond(77);
    // The record changes while the form is open, so the label has to catch up within these two
    // frames without a reopening.
    RunFrames(2);
    EXPECT_EQ(Text(UIFormId::HomeForm, "diamondText"),
              std::to_string(GameEntry::User().GetDiamond()));
}

}  // namespace
}  // namespace Zandrel
