/*
 * Advances one current state each frame and calls the listeners for the events that the step
 * passed. Play and CrossFade go through StartState, which resets the clock and keeps the old state
 * only for a blend; Update then drives Advance, FireEvents and Fire. Playback holds pointers into
 * m_description, so replacing the description has to be followed by Rebind. Listeners may call
 * back while events fire: m_generation tells the running loop that its states or events changed,
 * and m_dispatchDepth delays the removal of listeners.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

const std::string& NameOf(const AnimationState* state) {
    static const std::string none;
    return state != nullptr ? state->Name : none;
}

}  // namespace

void Animator::SetDescription(AnimationDescription description) {
    m_description = std::move(description);
    for (const AnimationState& state : m_description.States) {
        for (const AnimationEvent& event : state.Events) {
            MakeRoomToFire(event.Function);
        }
    }
    // The assignment leaves m_current and m_previous pointing at the old states; Rebind replaces
    // both and makes a running dispatch stop.
    Rebind();
}

bool Animator::HasState(std::string_view state) const {
    return m_description.FindState(state) != nullptr;
}

bool Animator::AddEvent(std::string_view clip, float seconds, std::string function) {
    AnimationState* state = m_description.FindState(clip);
    if (state == nullptr) {
        Find(clip, "AddEvent");
        return false;
    }
    const float time = std::clamp(seconds / state->Length, 0.0f, 1.0f);
    // The first event later than time, so an equal one stays ahead: 0.5 seconds into a clip of
    // length 2 is 0.25, and goes behind an event already at 0.25.
    const auto after =
        std::upper_bound(state->Events.begin(), state->Events.end(), time,
                         [](float at, const AnimationEvent& event) { return at < event.Time; });
    // Has to come before the insert, which moves the name away.
    MakeRoomToFire(function);
    state->Events.insert(after, AnimationEvent{time, std::move(function)});
    // The insert may have moved the events a running FireEvents loop stands on; the new number
    // ends that loop.
    ++m_generation;
    return true;
}

void Animator::ClearEvents(std::string_view clip) {
    if (AnimationState* state = m_description.FindState(clip)) {
        state->Events.clear();
        ++m_generation;
    }
}

void Animator::Play(std::string_view state) {
    if (const AnimationState* found = Find(state, "Play")) {
        StartState(*found, 0);
    }
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration) {
    if (const AnimationState* found = Find(state, "CrossFade")) {
        // A fraction of the new state's length: 0.25 of a 2 second state blends for 0.5 seconds.
        // Zero or less switches at once, as Play does.
        StartState(*found, std::max(normalizedTransitionDuration, 0.0f) * found->Length);
    }
}

void Animator::Rebind() {
    m_current = {m_description.FindState(m_description.DefaultState), 0};
    m_previous = {};
    m_transitionSeconds = 0;
    m_transitionElapsed = 0;
    m_freshStart = true;
    ++m_generation;
}

const std::string& Animator::CurrentStateName() const {
    return NameOf(m_current.State);
}

float Animator::NormalizedTime() const {
    return m_current.State != nullptr ? static_cast<float>(m_current.Time / m_current.State->Length)
                                      : 0.0f;
}

float Animator::BlendWeight() const {
    // A previous state is kept only with a transition longer than 0, so this does not divide by 0.
    return m_previous.State != nullptr ? m_transitionElapsed / m_transitionSeconds : 1.0f;
}

const std::string& Animator::PreviousStateName() const {
    return NameOf(m_previous.State);
}

int Animator::AddEventListener(EventListener listener) {
    m_listeners.push_back(
        std::make_shared<Listener>(Listener{m_nextListenerId, std::move(listener)}));
    // Ids start at 1, which leaves 0 free to mark a removed listener.
    return m_nextListenerId++;
}

void Animator::RemoveEventListener(int id) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [id](const auto& entry) { return entry->Id == id; });
    if (it == m_listeners.end()) {
        return;
    }
    if (m_dispatchDepth > 0) {
        // Dropped once the dispatch is over; the running loop skips it.
        (*it)->Id = 0;
    } else {
        m_listeners.erase(it);
    }
}

void Animator::Update() {
    const float delta = gameObject()->GetEngine().GetTime().DeltaTime;
    Advance(static_cast<double>(delta) * std::max(speed, 0.0f));
}

const AnimationState* Animator::Find(std::string_view state, const char* caller) const {
    const AnimationState* found = m_description.FindState(state);
    if (found == nullptr) {
        const std::string owner = gameObject() != nullptr ? gameObject()->Name() : "";
        Log::Warning("Animator on '{0}': {1} to unknown state '{2}' ignored", owner, caller, state);
    }
    return found;
}

void Animator::StartState(const AnimationState& state, float transitionSeconds) {
    m_previous = transitionSeconds > 0 ? m_current : Playback{};
    m_current = {&state, 0};
    m_transitionSeconds = transitionSeconds;
    m_transitionElapsed = 0;
    m_freshStart = true;
    ++m_generation;
}

void Animator::Advance(double seconds) {
    if (m_current.State == nullptr) {
        return;
    }
    if (m_previous.State != nullptr) {
        m_previous.Time += seconds;
        m_transitionElapsed += static_cast<float>(seconds);
        if (m_transitionElapsed >= m_transitionSeconds) {
            m_previous = {};
        }
    }
    const AnimationState& state = *m_current.State;
    const double from = m_current.Time;
    double to = from + seconds;
    if (!state.Loop) {
        to = std::min(to, static_cast<double>(state.Length));
    }
    m_current.Time = to;
    // Taken and cleared before the events fire, because a listener that starts a state sets it
    // again for the next Advance.
    const bool includeFrom = m_freshStart;
    m_freshStart = false;
    FireEvents(from, to, includeFrom);
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimationState& state = *m_current.State;
    if (state.Events.empty()) {
        return;
    }
    const double length = state.Length;
    // With length 2, a step from 1.8 to 2.6 covers loops 0 and 1: an event at 0.25 lies at 0.5,
    // already passed, and at 2.5, which fires.
    const double firstLoop = state.Loop ? std::floor(from / length) : 0;
    const double lastLoop = state.Loop ? std::floor(to / length) : 0;
    const int generation = m_generation;
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : state.Events) {
            const double at = (loop + event.Time) * length;
            const bool passed = (at > from || (includeFrom && at == from)) && at <= to;
            if (!passed) {
                continue;
            }
            Fire(event.Function);
            // A listener changed the state or the events, so state and event may no longer exist
            // and must not be read again.
            if (generation != m_generation) {
                return;
            }
        }
    }
}

void Animator::Fire(const std::string& eventFunction) {
    const size_t depth = static_cast<size_t>(m_dispatchDepth);
    if (m_firing.size() <= depth) {
        m_firing.resize(depth + 1);
    }
    m_firing[depth] = eventFunction;
    ++m_dispatchDepth;
    // Fixed up front: a listener added by this dispatch waits for a later Fire.
    const size_t count = m_listeners.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Listener> listener = m_listeners[i];
        if (listener->Id != 0) {
            // Looked up each time: a nested dispatch may have moved the list.
            listener->Call(m_firing[depth]);
        }
    }
    --m_dispatchDepth;
    // Outer dispatches still index the list, so only the outermost one erases.
    if (m_dispatchDepth == 0) {
        std::erase_if(m_listeners, [](const auto& entry) { return entry->Id == 0; });
    }
}

void Animator::MakeRoomToFire(const std::string& function) {
    if (m_firing.empty()) {
        m_firing.resize(1);
    }
    m_firing.front().reserve(function.size());
}

}  // namespace Zandrel
