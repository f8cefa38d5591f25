#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimationDescription.h"
#include "platform/engine/Behaviour.h"

namespace Zandrel {

// Plays the states of an animation description: one current state whose time advances each
// Update by the frame's scaled delta times speed. Looping states wrap, the others hold at
// their end. Events of the current state reach the listeners each time their normalised time
// is passed: every loop for looping states, and in time order even when one frame passes
// several. An event at 0 fires as its state (or a new loop of it) begins.
class Animator : public Behaviour {
public:
    float speed = 1;  // negative counts as 0: states never run backwards

    // Replaces the states and starts the default one (see Rebind).
    void SetDescription(AnimationDescription description);
    const AnimationDescription& Description() const { return m_description; }
    bool HasState(std::string_view state) const;
    // The states in description order, as clips with their lengths and events.
    const std::vector<AnimationState>& Clips() const { return m_description.States; }

    // Adds an event at seconds into the first clip of that name, after any event at the same
    // time; seconds outside the clip are clamped to it. False, with a warning, for an unknown
    // clip. A dispatch that is running ends with the event that made the change.
    bool AddEvent(std::string_view clip, float seconds, std::string function);
    // Removes every event of the first clip of that name; the same rule for a running dispatch.
    void ClearEvents(std::string_view clip);

    // Starts the state from time 0 at once, ending any transition.
    void Play(std::string_view state);
    // Starts the state from time 0 and blends into it over normalizedTransitionDuration times
    // its length; CurrentStateName is the new state from this call on. The same state again
    // restarts it. An unknown state logs a warning and changes nothing.
    void CrossFade(std::string_view state, float normalizedTransitionDuration);
    // Back to the default state at time 0, no transition; for after the description changed.
    void Rebind();

    const std::string& CurrentStateName() const;
    // Seconds into the current state over its length: the whole part counts finished loops;
    // a state that does not loop holds at 1.
    float NormalizedTime() const;
    // How far the transition into the current state has come, 0..1 (1 when none runs), and
    // the state it blends from (empty when none): what a renderer mixes.
    float BlendWeight() const;
    const std::string& PreviousStateName() const;

    using EventListener = std::function<void(const std::string& function)>;
    int AddEventListener(EventListener listener);
    // Safe inside a listener; the removed one is not called again.
    void RemoveEventListener(int id);

    void Update() override;

private:
    // A state and the seconds played of it (all loops together).
    struct Playback {
        const AnimationState* State = nullptr;
        double Time = 0;
    };

    const AnimationState* Find(std::string_view state, const char* caller) const;
    void StartState(const AnimationState& state, float transitionSeconds);
    void Advance(double seconds);
    // Fires the events between the two times of the current state; stops early if a listener
    // switches the state.
    void FireEvents(double from, double to, bool includeFrom);
    void Fire(const std::string& function);
    void MakeRoomToFire(const std::string& function);

    AnimationDescription m_description;
    Playback m_current;
    Playback m_previous;
    float m_transitionSeconds = 0;
    float m_transitionElapsed = 0;
    // The next advance also fires events lying exactly at the start time.
    bool m_freshStart = false;
    // Bumped on every state change and every change to a clip's events, so event dispatch
    // notices what a listener did.
    int m_generation = 0;
    struct Listener {
        int Id;  // 0 once removed
        EventListener Call;
    };
    // Shared so a listener that adds another keeps its own entry alive while it runs.
    std::vector<std::shared_ptr<Listener>> m_listeners;
    int m_nextListenerId = 1;
    int m_dispatchDepth = 0;
    // The name being dispatched at each depth, copied because a listener may replace the
    // description it lives in; kept, with room for the longest event name, so that a dispatch
    // copies without allocating.
    std::vector<std::string> m_firing;
};

}  // namespace Zandrel
