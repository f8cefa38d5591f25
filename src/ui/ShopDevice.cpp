/*
 * Sends video requests through one process-wide player that SetVideoPlayer swaps in and out, while
 * toasts go to the log and vibrations and interstitials do nothing.
 */
#include "ui/ShopDevice.h"

#include <utility>

#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

ShopDevice::VideoPlayer& Player() {
    static ShopDevice::VideoPlayer player;
    return player;
}

}  // namespace

void ShopDevice::VibrateNormal() {}

void ShopDevice::Vibrate(int /*milliseconds*/) {}

void ShopDevice::ShowToast(const std::string& text) {
    Log::Info("toast: {0}", text);
}

void ShopDevice::ShowInterstitial() {}

void ShopDevice::PlayVideo(VideoDone done) {
    // With no player set, done runs before PlayVideo returns, so a caller must have its own state
    // ready first.
    if (!Player()) {
        Log::Info("No rewarded video can play: the game has no ad bridge yet.");
        done(false);
        return;
    }
    Player()(std::move(done));
}

ShopDevice::VideoPlayer ShopDevice::SetVideoPlayer(VideoPlayer player) {
    return std::exchange(Player(), std::move(player));
}

}  // namespace Zandrel
