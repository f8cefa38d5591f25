/*
 * Turns a play head in seconds into an eased progress that a subclass shows. Advance or a sequence
 * calls GoTo, which runs Begin on the first play, picks the loop, calls Apply and fires the
 * callbacks. Kill and a finished run both end in Stop, which is final. Apply and OnUpdate can lead
 * to a Kill, so m_active is read again after them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/framework/Log.h"

namespace Zandrel {

Tween::Tween(float duration) : m_duration(std::max(duration, 0.0f)) {}

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    m_loops = loops < 0 ? -1 : std::max(loops, 1);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    m_delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    m_ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    m_target = target;
    return *this;
}

Tween& Tween::OnComplete(PooledFunction<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(PooledFunction<void()> callback) {
    m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(PooledFunction<void()> callback) {
    m_onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!m_active) {
        return;
    }
    if (complete) {
        if (!m_started) {
            StartPlaying();
        }
        if (TargetAlive()) {
            Apply(EndProgress());
            // Applying the end value can run code that kills this tween; OnComplete is then left
            // out.
            if (m_active && m_onComplete) {
                m_onComplete();
            }
        }
    }
    Stop();
}

float Tween::Elapsed() const {
    return std::max(m_position - m_delay, 0.0f);
}

float Tween::Span() const {
    return m_delay + m_duration * static_cast<float>(std::max(m_loops, 1));
}

void Tween::GoTo(float position) {
    if (!m_active) {
        return;
    }
    m_position = position;
    const float played = position - m_delay;
    if (played < 0 && !m_started) {
        return;
    }
    if (!m_started) {
        StartPlaying();
    }
    if (!TargetAlive()) {
        Stop();
        return;
    }
    const bool ended = m_loops >= 0 && played >= m_duration * static_cast<float>(m_loops);
    if (ended) {
        m_currentLoop = m_loops - 1;
        Apply(EndProgress());
    } else {
        // Negative only when a started tween is moved back into its delay, which shows time 0.
        // With a 1 s delay, three 2 s loops and position 4.5, played is 3.5: loop 1, 1.5 s in, so
        // t is 0.75.
        const float time = std::max(played, 0.0f);
        // Truncating a quotient that is not negative is its floor.
        m_currentLoop = m_duration > 0 ? static_cast<int>(time / m_duration) : 0;
        Apply(ProgressAt(m_currentLoop, time - static_cast<float>(m_currentLoop) * m_duration));
        // A sequence may play it backwards and then forwards again.
        m_endReached = false;
    }
    if (m_active && m_onUpdate) {
        m_onUpdate();
    }
    if (!m_active || !ended || m_endReached) {
        return;
    }
    // Keeps OnComplete from firing again while a sequence holds its child at the end. That child
    // stays active, so Rewind can ready it for another run.
    m_endReached = true;
    if (m_onComplete) {
        m_onComplete();
    }
    if (!m_inSequence) {
        Stop();
    }
}

float Tween::ProgressAt(int loop, float timeInLoop) const {
    const float t = m_duration > 0 ? std::clamp(timeInLoop / m_duration, 0.0f, 1.0f) : 1.0f;
    switch (m_loopType) {
        case LoopType::Restart:
            break;
        case LoopType::Yoyo:
            // Odd loops run the ease back, so two loops finish on the start value: the last is
            // loop 1, where t = 1 gives Evaluate(m_ease, 0).
            return loop % 2 == 1 ? Evaluate(m_ease, 1 - t) : Evaluate(m_ease, t);
        case LoopType::Incremental:
            return static_cast<float>(loop) + Evaluate(m_ease, t);
    }
    return Evaluate(m_ease, t);
}

float Tween::EndProgress() const {
    const int lastLoop = m_loops < 0 ? m_currentLoop : m_loops - 1;
    return ProgressAt(lastLoop, m_duration);
}

void Tween::StartPlaying() {
    m_started = true;
    Begin();
}

void Tween::Stop() {
    if (!m_active) {
        return;
    }
    // Cleared before the callbacks, so a Kill made from them returns at once and OnKill cannot run
    // twice.
    m_active = false;
    Killed();
    if (m_onKill) {
        m_onKill();
    }
}

// m_started stays set: Begin does not run again, and the start value read on the first play is
// kept.
void Tween::Rewind() {
    if (m_active && m_started && TargetAlive()) {
        Apply(ProgressAt(0, 0));
    }
    m_position = 0;
    m_currentLoop = 0;
    m_endReached = false;
}

void Tween::JoinSequence() {
    m_inSequence = true;
    if (m_loops < 0) {
        Log::Warning("An endless tween in a sequence plays one loop");
        m_loops = 1;
    }
}

}  // namespace Zandrel
