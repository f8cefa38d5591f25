#pragma once

#include <cstddef>
#include <vector>

#include "platform/tween/Tween.h"

namespace Zandrel {

// Runs every live tween once a frame, after the routines and before LateUpdate. Tweens
// started during the update (from a callback, say) run from the next frame on; killed ones
// are let go at the end of it. Tweens that joined a sequence are left to the sequence.
class TweenManager {
public:
    TweenManager();

    void Add(TweenPtr tween);
    void Update(float scaledDeltaSeconds, float unscaledDeltaSeconds);
    // Kill the live tweens with that target (or all of them); how many were killed.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Live tweens it runs.
    size_t ActiveCount() const;

private:
    template <typename Match>
    int KillMatching(const Match& match, bool complete);
    void DropFinished();

    std::vector<TweenPtr> m_tweens;
    // Nonzero while tweens run or are being killed: the list is only shrunk when it is 0.
    int m_busy = 0;
};

}  // namespace Zandrel
