#pragma once

#include <functional>
#include <string_view>

namespace Zandrel {

// What the home and result forms ask of the phone's plug-ins: rewarded videos, interstitials,
// the vendor's privacy and agreement pages, and the device's vibration. The game's bridge to the
// plug-ins is not part of this build yet, so each call goes to the handler set here (by a test,
// or by the bridge once it is wired in); a call without a handler is skipped, as the forms skip
// a bridge that is not there, and a video then closes at once without paying.
class PluginCalls {
public:
    // Code 0: the video was watched and its reward is due; any other code pays nothing.
    using VideoClosed = std::function<void(int code)>;

    struct Handlers {
        // Must call closed exactly once, now or on a later frame.
        std::function<void(VideoClosed closed)> PlayVideo;
        std::function<void()> ShowInterstitial;
        // A static method of the vendor's plug-in class, such as "agreeAgreement".
        std::function<void(std::string_view method)> CallVendor;
        std::function<void()> VibrateNormal;
    };

    // Replaces every handler; an empty Handlers makes every call a skip again.
    static void Set(Handlers handlers);

    static void PlayVideo(VideoClosed closed);
    static void ShowInterstitial();
    static void CallVendor(std::string_view method);
    static void VibrateNormal();
};

}  // namespace Zandrel
