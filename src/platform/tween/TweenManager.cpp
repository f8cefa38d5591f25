#include "platform/tween/TweenManager.h"

#include <utility>

namespace Zandrel {

namespace {

// Enough for a busy screen, so starting tweens seldom reallocates.
constexpr size_t kReservedTweens = 128;

bool IsRunHere(const TweenPtr& tween) {
    return tween->IsActive() && !tween->InSequence();
}

}  // namespace

TweenManager::TweenManager() {
    m_tweens.reserve(kReservedTweens);
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) {
        m_tweens.push_back(std::move(tween));
    }
}

void TweenManager::Update(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
    ++m_busy;
    // By index and only those present now: callbacks may add tweens (and grow the list).
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = m_tweens[i].get();
        if (IsRunHere(m_tweens[i])) {
            tween->Advance(tween->IgnoresTimeScale() ? unscaledDeltaSeconds : scaledDeltaSeconds);
        }
    }
    --m_busy;
    DropFinished();
}

int TweenManager::Kill(const void* target, bool complete) {
    return KillMatching([target](const Tween& tween) { return tween.Target() == target; },
                        complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (const TweenPtr& tween : m_tweens) {
        count += IsRunHere(tween) ? 1 : 0;
    }
    return count;
}

template <typename Match>
int TweenManager::KillMatching(const Match& match, bool complete) {
    ++m_busy;
    int killed = 0;
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Held here: the tween's callbacks may drop every other reference to it.
        const TweenPtr tween = m_tweens[i];
        if (IsRunHere(tween) && match(*tween)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    --m_busy;
    DropFinished();
    return killed;
}

void TweenManager::DropFinished() {
    if (m_busy == 0) {
        std::erase_if(m_tweens, [](const TweenPtr& tween) { return !IsRunHere(tween); });
    }
}

}  // namespace Zandrel
