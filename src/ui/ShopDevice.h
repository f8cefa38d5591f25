#pragma once

#include <functional>
#include <string>

namespace Zandrel {

// What the shop asks of the phone: vibrations, toasts, the interstitial shown on opening and
// the rewarded video of its gold button. The game has no device or ad bridge yet, so these are
// the one place that will call it: until then a vibration does nothing, a toast is logged at
// info level as "toast: TEXT", no interstitial shows, and a video is watched only when a video
// player has been given (tests give one); without it none can be.
class ShopDevice {
public:
    using VideoDone = std::function<void(bool watched)>;
    // Plays a video and calls done once, with whether it was watched to its end.
    using VideoPlayer = std::function<void(VideoDone done)>;

    // The buttons' short buzz.
    static void VibrateNormal();
    static void Vibrate(int milliseconds);
    // A long toast.
    static void ShowToast(const std::string& text);
    static void ShowInterstitial();
    static void PlayVideo(VideoDone done);
    // Returns the player that was in place, so a scope can put it back.
    static VideoPlayer SetVideoPlayer(VideoPlayer player);
};

}  // namespace Zandrel
