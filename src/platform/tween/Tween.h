#pragma once

#include <memory>

#include "platform/engine/PooledFunction.h"
#include "platform/tween/Ease.h"

namespace Zandrel {

enum class LoopType {
    Restart,     // every loop runs from the start value to the end value
    Yoyo,        // every other loop runs back
    Incremental  // every loop goes on from where the last one ended
};

// A change of some value over time, run by the engine's TweenManager (or by the sequence it
// was put in). It reads its start value when it starts playing, after its delay. Callbacks:
// OnUpdate every frame it plays, OnComplete once when it reaches its end (or is killed with
// complete), OnKill once when it stops for any reason. A tween whose target object is
// destroyed stops without OnUpdate or OnComplete; only OnKill runs.
class Tween {
public:
    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // loops: how many times it plays (-1 forever; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: runs in unscaled time, so it goes on while the game is paused.
    Tween& SetUpdate(bool ignoreTimeScale);
    // What Tweens::Kill(target) finds it by.
    Tween& SetTarget(const void* target);
    Tween& OnComplete(PooledFunction<void()> callback);
    Tween& OnUpdate(PooledFunction<void()> callback);
    Tween& OnKill(PooledFunction<void()> callback);

    // Stops it for good; complete first moves it to its end value and runs OnComplete. An
    // endless tween ends at the end of the loop it is in.
    void Kill(bool complete = false);
    bool IsActive() const { return m_active; }
    // Seconds played, not counting the delay, all loops together.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const { return m_duration; }

    const void* Target() const { return m_target; }
    bool IgnoresTimeScale() const { return m_ignoreTimeScale; }
    // Delay and every loop: how long it plays; an endless tween counts one loop.
    float Span() const;
    bool InSequence() const { return m_inSequence; }

    // The manager's (or sequence's) step: moves the play head on by seconds.
    void Advance(float seconds) { GoTo(m_position + seconds); }

protected:
    // Reads the start value; runs once, when it first plays.
    virtual void Begin() {}
    // Shows the value at progress (eased; whole loops added for incremental loops).
    virtual void Apply(float progress) = 0;
    virtual bool TargetAlive() const { return true; }
    virtual void Killed() {}
    // The loop the play head is in, from 0.
    int CurrentLoop() const { return m_currentLoop; }

private:
    friend class Sequence;

    // Sets the play head (seconds since it was started, delay included) and shows it there.
    void GoTo(float position);
    float ProgressAt(int loop, float timeInLoop) const;
    float EndProgress() const;
    void StartPlaying();
    void Stop();
    // Back to the start value, ready to play again: for a looping sequence.
    void Rewind();
    void JoinSequence();

    float m_duration;
    float m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::Linear;
    bool m_ignoreTimeScale = false;
    const void* m_target = nullptr;
    PooledFunction<void()> m_onComplete;
    PooledFunction<void()> m_onUpdate;
    PooledFunction<void()> m_onKill;
    float m_position = 0;
    int m_currentLoop = 0;
    bool m_started = false;
    bool m_active = true;
    bool m_endReached = false;
    bool m_inSequence = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace Zandrel
