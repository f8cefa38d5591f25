#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StandInPlugins.h"
#include "bridge/ADComponent.h"
#include "bridge/NativeComponent.h"
#include "bridge/PexaAdsManager.h"
#include "bridge/PexaSDKManager.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using PexaSDK::PexaAdsManager;

// The game's side of both plug-ins over the stand-in, frames of 1/60 s.
class StandInPluginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Plugins().SetBackend(&standIn);
        PexaSDK::PexaSDKManager::InitSDK();
        ASSERT_NE(PexaAdsManager::Instance, nullptr);
    }

    void RunSeconds(float seconds) {
        // Adding a half rounds to the nearest frame, since the cast alone truncates and a product
        // a hair under a whole number would lose one. For 0.1 s that is 6 + 0.5, cut to 6 frames.
        engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f), 1.0f / 60);
    }

    StandInPlugins standIn;
    Engine engine;
    NativeComponent native{engine.Plugins()};
    ADComponent ad;
};

TEST_F(StandInPluginsTest, AVideoCountsDownThenAnswersAsWatchedToTheEnd) {
    std::vector<int> codes;
    ad.PlayVideo(ADResultCallbacks([&](const ADResult& r) { codes.push_back(r.Code); }));
    RunSeconds(0.1f);
    EXPECT_EQ(standIn.Screen().Video, "Rewarded video");
    EXPECT_NEAR(standIn.Screen().VideoSecondsLeft, StandInPlugins::VideoSeconds - 0.1f, 1e-3f);
    // Asked for while the first video is still running. Both callbacks push into the same vector,
    // so a second answer would show up as {0, 0}.
    ad.PlayVideo(ADResultCallbacks([&](const ADResult& r) { codes.push_back(r.Code); }));
    // Brings the total to 0.1 s short of the video's length, and the next 0.2 s carries it 0.1 s
    // past the end.
    RunSeconds(StandInPlugins::VideoSeconds - 0.2f);
    EXPECT_TRUE(codes.empty());

    RunSeconds(0.2f);
    EXPECT_EQ(standIn.Screen().Video, "");
    EXPECT_EQ(codes, std::vector<int>{0}) << "one video on screen, one answer";
    // Another second of frames catches an answer that comes late, after the screen has already
    // cleared.
    RunSeconds(1);
    EXPECT_EQ(codes, std::vector<int>{0});
}

// One request and the page it should bring up. The request is handed the fixture's ADComponent,
// though the cases that go through PexaAdsManager ignore it.
struct ShownCase {
    const char* name;
    std::function<void(ADComponent&)> request;
    const char* page;
    float pageSeconds;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter;
// a struct without one is printed as raw bytes.
void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.name;
}

class StandInPageTest : public StandInPluginsTest,
                        public ::testing::WithParamInterface<ShownCase> {};

TEST_P(StandInPageTest, ShowsItsPageForAWhile) {
    const ShownCase& c = GetParam();
    c.request(ad);
    RunSeconds(0.1f);
    EXPECT_EQ(standIn.Screen().Page, c.page);
    // With the 0.1 s already run this ends 0.1 s after the page's time is up.
    RunSeconds(c.pageSeconds);
    EXPECT_EQ(standIn.Screen().Page, "");
}

// The lambdas read PexaAdsManager::Instance when they are called, after SetUp has checked it, and
// not when the parameters are built. The names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, StandInPageTest,
    ::testing::Values(ShownCase{"PrivacyPolicy",
                                [](auto&) { PexaAdsManager::Instance->JumpToPrivacyPolicyView(); },
                                "Privacy policy", StandInPlugins::PageSeconds},
                      ShownCase{"UserAgreement",
                                [](auto&) { PexaAdsManager::Instance->JumpToUserAgreementView(); },
                                "User agreement", StandInPlugins::PageSeconds},
                      ShownCase{"MoreGames",
                                [](auto&) { PexaAdsManager::Instance->JumpLeisureSubject(); },
                                "More games", StandInPlugins::PageSeconds},
                      ShownCase{"Interstitial", [](ADComponent& ad) { ad.ShowInterstitial(); },
                                "Advert", StandInPlugins::InterstitialSeconds}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInPluginsTest, AToastShowsItsTextForAsLongAsThePhoneWould) {
    // The second argument picks the length: 1 is timed against LongToastSeconds, and 0 further
    // down against ShortToastSeconds.
    native.ShowToast("Not enough gold", 1);
    RunSeconds(StandInPlugins::LongToastSeconds - 0.1f);
    EXPECT_EQ(standIn.Screen().Toast, "Not enough gold");
    RunSeconds(0.2f);
    EXPECT_EQ(standIn.Screen().Toast, "");

    native.ShowToast("short", 0);
    RunSeconds(StandInPlugins::ShortToastSeconds - 0.1f);
    EXPECT_EQ(standIn.Screen().Toast, "short");
    RunSeconds(0.2f);
    EXPECT_EQ(standIn.Screen().Toast, "");
}

TEST_F(StandInPluginsTest, AVibrationShakesForItsLengthButLongEnoughToBeSeen) {
    native.VibrateForGetable();
    RunSeconds(0.1f);
    EXPECT_NEAR(standIn.Screen().ShakeSecondsLeft, StandInPlugins::MinShakeSeconds - 0.1f, 1e-3f);
    // The four entries are milliseconds and add up to 1 s, so 0.9 s remains after 0.1 s. The new
    // pattern replaces what was left of the earlier shake and isn't added to it.
    native.Vibrate(std::vector<int64_t>{200, 300, 200, 300});
    RunSeconds(0.1f);
    EXPECT_NEAR(standIn.Screen().ShakeSecondsLeft, 0.9f, 1e-3f);
    RunSeconds(1);
    EXPECT_EQ(standIn.Screen().ShakeSecondsLeft, 0);
}

TEST_F(StandInPluginsTest, ABannerStaysUntilItIsHidden) {
    ad.ShowBanner();
    RunSeconds(10);
    EXPECT_TRUE(standIn.Screen().Banner);
    PexaAdsManager::Instance->HideBanner();
    // No frame runs between hiding and this check, so hiding has to take effect within the call
    // itself.
    EXPECT_FALSE(standIn.Screen().Banner);
}

TEST_F(StandInPluginsTest, TakesEveryCallTheGameMakes) {
    TestSupport::LogCapture log;
    PexaAdsManager& bridge = *PexaAdsManager::Instance;
    bridge.AgreeAgreement();
    bridge.NotAgreeAgreement();
    bridge.JumpToUserAgreementView();
    bridge.JumpToPrivacyPolicyView();
    bridge.JumpLeisureSubject();
    bridge.ShowBanner(1);
    bridge.HideBanner();
    bridge.ShowInter();
    bridge.ShowVideo();
    native.VibrateNormal();
    native.Vibrate(std::vector<int64_t>{5, 1, 5, 1});
    native.ShowToast("x", 1);
    // The streamed message is evaluated only when the expectation fails, so element 0 is read only
    // if there is a warning.
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << log.Messages(LogLevel::Warning)[0];
}

struct RefusedCase {
    const char* name;
    PluginCall call;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class StandInRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// As on the phone, a method is found by its name and its argument types.
TEST_P(StandInRefusedTest, RefusesACallThePlugInsDoNotTake) {
    StandInPlugins standIn;
    EXPECT_FALSE(standIn.CallStatic(GetParam().call));
}

// The braces fix the argument types: int32_t{50} and int64_t{50} hold the same number but count as
// different signatures. The other cases vary the number or order of arguments, the method name or
// the class name.
INSTANTIATE_TEST_SUITE_P(
    Calls, StandInRefusedTest,
    ::testing::Values(
        RefusedCase{"VibratorWithAnIntLength",
                    {"com.kavetto.sdk.KvSDK", "Vibrator", {int32_t{50}, int32_t{-1}}}},
        RefusedCase{"VibratorWithoutRepeat", {"com.kavetto.sdk.KvSDK", "Vibrator", {int64_t{50}}}},
        RefusedCase{"ToastWithTheLengthFirst",
                    {"com.kavetto.sdk.KvSDK", "ShowToast", {int32_t{1}, std::string("x")}}},
        RefusedCase{"VideoWithAnArgument", {"com.pexasdk.PexaSDKPlug", "showVideo", {int32_t{1}}}},
        RefusedCase{"AnUnknownMethod", {"com.pexasdk.PexaSDKPlug", "showRewardedVideo", {}}},
        RefusedCase{"AnUnknownClass", {"com.example.Plug", "showVideo", {}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zandrel
