/*
 * Answers the game's plug-in calls by setting what is on screen and for how long. CallStatic finds
 * the handler in a table by class, name and argument types, and the handlers only set text, timers
 * or a flag, or write to the log. Advance runs the timers down and Screen copies the state for
 * drawing. The end of a video is the one moment that sends a message back.
 */
#include "app/StandInPlugins.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "bridge/NativeComponent.h"
#include "bridge/PexaAdsManager.h"
#include "bridge/PexaSDKManager.h"
#include "platform/framework/Log.h"

namespace Zandrel {

using PexaSDK::PexaAdsManager;
using PexaSDK::PexaSDKManager;
using Type = PluginArgType;

// One static method of a plug-in class, with the argument types it takes.
struct StandInPlugins::Method {
    std::string_view ClassName;
    std::string_view Name;
    // Part of the match, because "Vibrator" is listed twice and only the types tell the two apart.
    std::vector<PluginArgType> Args;
    void (StandInPlugins::*Run)(const PluginCall& call);
};

namespace {

constexpr std::string_view AdsClass = PexaAdsManager::JavaClassName;
constexpr std::string_view DeviceClass = NativeComponent::KvJavaClassName;
// What the vendor's SDK sends for a video watched to the end.
constexpr std::string_view VideoWatchedAnswer = R"({"code":0})";
// The toast length of the phone's long toasts.
constexpr int32_t LongToast = 1;

// The four-iterator form of equal also compares the lengths, so a call with too few or too many
// arguments does not match.
bool TakesArgs(const std::vector<PluginArgType>& types, const std::vector<PluginArg>& args) {
    return std::equal(types.begin(), types.end(), args.begin(), args.end(),
                      [](PluginArgType type, const PluginArg& arg) { return type == TypeOf(arg); });
}

}  // namespace

// Knowing the class does not mean that each of its methods is known; CallStatic can still return
// false.
bool StandInPlugins::HasClass(std::string_view className) const {
    return className == AdsClass || className == DeviceClass;
}

bool StandInPlugins::CallStatic(const PluginCall& call) {
    // Built once, on the first call. The size must grow with each entry added.
    static const std::array<Method, 12> Methods = {{
        {AdsClass, "showVideo", {}, &StandInPlugins::ShowVideo},
        {AdsClass, "showNativeInter", {}, &StandInPlugins::ShowInterstitial},
        {AdsClass, "jumpToPrivacyPolicyView", {}, &StandInPlugins::ShowPrivacyPolicy},
        {AdsClass, "jumpToUserAgreementView", {}, &StandInPlugins::ShowUserAgreement},
        {AdsClass, "jumpLeisureSubject", {}, &StandInPlugins::ShowMoreGames},
        {AdsClass, "agreeAgreement", {}, &StandInPlugins::Agree},
        {AdsClass, "notAgreeAgreement", {}, &StandInPlugins::NotAgree},
        {AdsClass, "showNativeBanner", {}, &StandInPlugins::ShowBanner},
        {AdsClass, "hideBanner", {}, &StandInPlugins::HideBanner},
        {DeviceClass, "Vibrator", {Type::Long, Type::Int}, &StandInPlugins::Vibrate},
        {DeviceClass, "Vibrator", {Type::LongArray, Type::Int}, &StandInPlugins::VibratePattern},
        {DeviceClass, "ShowToast", {Type::String, Type::Int}, &StandInPlugins::ShowToast},
    }};
    for (const Method& method : Methods) {
        // The type check lets the handlers read Args by index and type without checks of their
        // own: a Long and an Int reach Vibrate, a LongArray and an Int reach VibratePattern.
        if (method.ClassName == call.ClassName && method.Name == call.MethodName &&
            TakesArgs(method.Args, call.Args)) {
            (this->*method.Run)(call);
            return true;
        }
    }
    return false;
}

void StandInPlugins::Advance(float realSeconds) {
    // Noted before the countdown, so the answer goes out once, in the step that reaches 0. In
    // steps of 0.5 s, a 3 s video answers in the sixth, and the seventh no longer finds it shown.
    bool videoPlaying = m_video.Shown();
    for (Showing* showing : {&m_video, &m_page, &m_toast}) {
        showing->SecondsLeft = std::max(showing->SecondsLeft - realSeconds, 0.0f);
    }
    m_shakeSecondsLeft = std::max(m_shakeSecondsLeft - realSeconds, 0.0f);
    if (videoPlaying && !m_video.Shown()) {
        // Sent after all the timers have moved, so anything shown in response would not lose part
        // of its time to this step.
        Reply({std::string(PexaSDKManager::adsObjName), "onVideoRewardedCallback",
               std::string(VideoWatchedAnswer)});
    }
}

PluginScreen StandInPlugins::Screen() const {
    // The values go by position, so their order must follow the fields of PluginScreen. A text
    // whose time is up comes out empty.
    return {m_video.TextIfShown(),
            m_video.SecondsLeft,
            m_page.TextIfShown(),
            m_toast.TextIfShown(),
            m_banner,
            m_shakeSecondsLeft};
}

void StandInPlugins::ShowVideo(const PluginCall& /*call*/) {
    // A second request neither restarts the video nor earns a second answer.
    if (m_video.Shown()) {
        Log::Info("Stand-in: a video is already playing; it answers once.");
        return;
    }
    m_video = {"Rewarded video", VideoSeconds};
}

// Shares m_page with the pages below, so whichever is opened last replaces the other and brings
// its own time.
void StandInPlugins::ShowInterstitial(const PluginCall& /*call*/) {
    m_page = {"Advert", InterstitialSeconds};
}

void StandInPlugins::ShowPrivacyPolicy(const PluginCall& /*call*/) {
    m_page = {"Privacy policy", PageSeconds};
}

void StandInPlugins::ShowUserAgreement(const PluginCall& /*call*/) {
    m_page = {"User agreement", PageSeconds};
}

void StandInPlugins::ShowMoreGames(const PluginCall& /*call*/) {
    m_page = {"More games", PageSeconds};
}

void StandInPlugins::Agree(const PluginCall& /*call*/) {
    Log::Info("Stand-in: the player accepted the privacy agreement.");
}

void StandInPlugins::NotAgree(const PluginCall& /*call*/) {
    Log::Info("Stand-in: the player declined the privacy agreement.");
}

// The banner has no timer: it stays until hideBanner is called.
void StandInPlugins::ShowBanner(const PluginCall& /*call*/) {
    m_banner = true;
}

void StandInPlugins::HideBanner(const PluginCall& /*call*/) {
    m_banner = false;
}

void StandInPlugins::Vibrate(const PluginCall& call) {
    Shake(std::get<int64_t>(call.Args[0]));
}

// A pattern alternates pauses and buzzes; it shakes for as long as the whole pattern lasts.
void StandInPlugins::VibratePattern(const PluginCall& call) {
    const auto& pattern = std::get<std::vector<int64_t>>(call.Args[0]);
    // The int64_t start value keeps the sum in 64 bits. A pattern of 0, 100, 50, 200 shakes for
    // 350 ms, and an empty one for the minimum.
    Shake(std::accumulate(pattern.begin(), pattern.end(), int64_t{0}));
}

void StandInPlugins::ShowToast(const PluginCall& call) {
    // Any length other than LongToast counts as short. A new toast replaces the one on screen.
    bool isLong = std::get<int32_t>(call.Args[1]) == LongToast;
    m_toast = {std::get<std::string>(call.Args[0]), isLong ? LongToastSeconds : ShortToastSeconds};
}

void StandInPlugins::Shake(int64_t milliseconds) {
    // Turned into float before dividing, to keep the fraction: 400 ms gives 0.4 s, while 50 ms is
    // raised to 0.25 s.
    float seconds = std::max(static_cast<float>(milliseconds) / 1000, MinShakeSeconds);
    // A short buzz does not cut a longer one: with 1 s left, a 0.25 s shake changes nothing.
    m_shakeSecondsLeft = std::max(m_shakeSecondsLeft, seconds);
}

}  // namespace Zandrel
