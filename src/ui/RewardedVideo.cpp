#include "ui/RewardedVideo.h"

#include "bridge/ADComponent.h"
#include "core/GameEntry.h"

namespace Zandrel {

bool RewardedVideo::Play(Done done) {
    if (m_waiting) {
        return false;
    }
    m_waiting = true;
    GameEntry::AD().PlayVideo(ADResultCallbacks([this, done = std::move(done)](const ADResult& r) {
                                  m_waiting = false;
                                  done(r.Code == 0);
                              }),
                              this);
    return true;
}

void RewardedVideo::Cancel() {
    if (m_waiting) {
        m_waiting = false;
        GameEntry::AD().CancelVideo(this);
    }
}

}  // namespace Zandrel
