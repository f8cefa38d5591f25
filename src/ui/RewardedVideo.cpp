/*
 * Guards one video request at a time and passes its answer on as watched or not.
 */
#include "ui/RewardedVideo.h"

#include "bridge/ADComponent.h"
#include "core/GameEntry.h"

namespace Zandrel {

bool RewardedVideo::Play(Done done) {
    if (m_waiting) {
        return false;
    }
    // Set before the request, so an answer given during PlayVideo itself still clears it.
    m_waiting = true;
    auto answer = [self = std::weak_ptr(m_self), done = std::move(done)](const ADResult& r) {
        if (std::shared_ptr<RewardedVideo*> alive = self.lock()) {
            (*alive)->m_waiting = false;
            // Waiting is already over here, so the callback may call Play again.
            done(r.Code == 0);
        }
    };
    GameEntry::AD().PlayVideo(ADResultCallbacks(std::move(answer)), this);
    return true;
}

void RewardedVideo::Cancel() {
    if (m_waiting) {
        m_waiting = false;
        GameEntry::AD().CancelVideo(this);
    }
}

}  // namespace Zandrel
