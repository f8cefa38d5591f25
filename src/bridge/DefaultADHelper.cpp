/*
 * Holds one video request's callbacks and owner until the request is answered, dropped or
 * replaced.
 */
#include "bridge/DefaultADHelper.h"

#include "platform/framework/Log.h"

namespace Zandrel {

int DefaultADHelper::ShowVideo(ADResultCallbacks callbacks, std::string tag, const void* owner) {
    GetVideoSeralId();
    videoCallbacks = std::move(callbacks);
    currentRewardVideoTag = std::move(tag);
    m_videoOwner = owner;
    return 0;
}

void DefaultADHelper::CancelVideo(const void* owner) {
    if (videoCallbacks && m_videoOwner == owner) {
        videoCallbacks.reset();
        Log::Info("The waiting video request was dropped by its owner.");
    }
}

std::optional<ADResultCallbacks> DefaultADHelper::TakeVideoCallbacks() {
    std::optional<ADResultCallbacks> taken = std::move(videoCallbacks);
    // Moving from an optional leaves it engaged, so without this reset a second answer would still
    // find a request waiting.
    videoCallbacks.reset();
    return taken;
}

}  // namespace Zandrel
