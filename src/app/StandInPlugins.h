#pragma once

#include <string>
#include <string_view>

#include "app/render/PluginScreen.h"
#include "platform/android/PluginBackend.h"

namespace Zandrel {

// Stands in for the phone's two plug-ins where there is no phone: the desktop window and the
// headless runs. It takes the calls the plug-ins take, with the same argument types, and answers
// as they do: a rewarded video plays for VideoSeconds and then sends the message the vendor's
// SDK sends for a video watched to the end; the privacy, agreement and more-games links open a
// page for a while and an interstitial shows for a moment; a toast shows as a banner and a
// vibration as a short shake. The front end draws what it shows (Screen, PluginOverlay).
class StandInPlugins : public PluginBackend {
public:
    static constexpr float VideoSeconds = 3;
    static constexpr float PageSeconds = 3;
    static constexpr float InterstitialSeconds = 1.5f;
    // As long as the phone's long and short toasts.
    static constexpr float LongToastSeconds = 3.5f;
    static constexpr float ShortToastSeconds = 2;
    // A 50 ms buzz would last three frames: too short to be seen as a shake.
    static constexpr float MinShakeSeconds = 0.25f;

    bool HasClass(std::string_view className) const override;
    bool CallStatic(const PluginCall& call) override;
    // Counts down what is shown; a video that has played to its end sends its answer.
    void Advance(float realSeconds) override;

    PluginScreen Screen() const;

private:
    struct Method;
    // Something on screen for a while; nothing once SecondsLeft reaches 0.
    struct Showing {
        std::string Text;
        float SecondsLeft = 0;

        bool Shown() const { return SecondsLeft > 0; }
        std::string TextIfShown() const { return Shown() ? Text : std::string(); }
    };

    void ShowVideo(const PluginCall& call);
    void ShowInterstitial(const PluginCall& call);
    void ShowPrivacyPolicy(const PluginCall& call);
    void ShowUserAgreement(const PluginCall& call);
    void ShowMoreGames(const PluginCall& call);
    void Agree(const PluginCall& call);
    void NotAgree(const PluginCall& call);
    void ShowBanner(const PluginCall& call);
    void HideBanner(const PluginCall& call);
    void Vibrate(const PluginCall& call);
    void VibratePattern(const PluginCall& call);
    void ShowToast(const PluginCall& call);
    void Shake(int64_t milliseconds);

    Showing m_video;
    Showing m_page;
    Showing m_toast;
    bool m_banner = false;
    float m_shakeSecondsLeft = 0;
};

}  // namespace Zandrel
