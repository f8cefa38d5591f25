#include "platform/touch/TouchInput.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// Room for the events of many fingers in one frame, so that queueing them allocates nothing.
constexpr size_t kReservedEvents = 32;

// The input is not scaled with game time; it follows the running engine's real clock.
double Now() {
    const Engine* engine = Engine::Current();
    return engine ? engine->GetTime().UnscaledTotalTime : 0.0;
}

}  // namespace

TouchInput::TouchInput() {
    m_queue.reserve(kReservedEvents);
    m_taken.reserve(kReservedEvents);
}

void TouchInput::FingerDown(int index, Vector2 screenPosition, bool overGui) {
    m_queue.push_back({Kind::Down, index, screenPosition, overGui});
}

void TouchInput::FingerMove(int index, Vector2 screenPosition, bool overGui) {
    m_queue.push_back({Kind::Update, index, screenPosition, overGui});
}

void TouchInput::FingerUp(int index, Vector2 screenPosition, bool overGui) {
    m_queue.push_back({Kind::Up, index, screenPosition, overGui});
}

int TouchInput::Subscribe(Kind type, FingerHandler handler) {
    const int id = m_nextId++;
    m_subscriptions.push_back(
        std::make_unique<Subscription>(Subscription{id, type, std::move(handler)}));
    return id;
}

void TouchInput::Unsubscribe(int subscription) {
    for (const auto& entry : m_subscriptions) {
        if (entry->Id == subscription) {
            entry->Active = false;
        }
    }
    // A dispatch walks the list by index; it drops them when it is done.
    if (!m_delivering) {
        DropInactive();
    }
}

void TouchInput::DropInactive() {
    std::erase_if(m_subscriptions, [](const auto& entry) { return !entry->Active; });
}

TouchInput::HeldFinger* TouchInput::FindHeld(int index) {
    auto it = std::find_if(m_held.begin(), m_held.end(),
                           [index](const HeldFinger& held) { return held.State.Index == index; });
    return it == m_held.end() ? nullptr : &*it;
}

Finger TouchInput::Advance(HeldFinger& held, double now) {
    Finger& state = held.State;
    state.LastScreenPosition = state.ScreenPosition;
    state.ScreenPosition = held.Position;
    state.ScreenDelta = held.Position - state.LastScreenPosition;
    state.IsOverGui = held.OverGui;
    state.Age = static_cast<float>(now - held.DownTime);
    return state;
}

void TouchInput::DispatchPending() {
    const double now = Now();
    // Taken first: events queued by handlers wait for the next frame. The lists are kept
    // between frames, so a frame allocates nothing.
    m_taken.clear();
    std::swap(m_taken, m_queue);
    m_downs.clear();
    m_ups.clear();
    for (RawEvent& event : m_taken) {
        event.OverGui = event.OverGui || (m_overGuiTest && m_overGuiTest(event.Position));
        HeldFinger* held = FindHeld(event.Index);
        if (event.Type == Kind::Down && held == nullptr) {
            const Vector2 p = event.Position;
            m_held.push_back(
                {{event.Index, p, p, p, Vector2::Zero(), event.OverGui, event.OverGui, false, 0},
                 p,
                 event.OverGui,
                 now});
            m_downs.push_back(m_held.back().State);
            continue;
        }
        if (held == nullptr) {
            continue;  // moved or lifted without going down: nothing to tell
        }
        if (event.Type == Kind::Down) {
            Log::Warning("Finger {0} went down twice; taken as a move", event.Index);
        }
        held->Position = event.Position;
        held->OverGui = event.OverGui;
        if (event.Type == Kind::Up) {
            Finger lifted = Advance(*held, now);
            lifted.Up = true;
            m_ups.push_back(lifted);
            std::erase_if(m_held,
                          [&](const HeldFinger& h) { return h.State.Index == event.Index; });
        }
    }
    m_fingers.clear();
    for (HeldFinger& held : m_held) {
        m_fingers.push_back(Advance(held, now));
    }
    // A copy, so the walk never sees the list rebuilt.
    m_updates = m_fingers;
    m_delivering = true;
    Deliver(Kind::Down, m_downs);
    Deliver(Kind::Update, m_updates);
    Deliver(Kind::Up, m_ups);
    m_delivering = false;
    DropInactive();
}

void TouchInput::Deliver(Kind type, const std::vector<Finger>& fingers) {
    for (const Finger& finger : fingers) {
        // By index over those there when the finger's turn began: handlers may subscribe, and
        // one that unsubscribes is only marked until the dispatch ends.
        const size_t count = m_subscriptions.size();
        for (size_t i = 0; i < count; ++i) {
            // By reference: the list may grow under it, but each subscription stays where it
            // is, and none is dropped before the dispatch ends.
            Subscription& subscription = *m_subscriptions[i];
            if (subscription.Active && subscription.Type == type) {
                subscription.Handler(finger);
            }
        }
    }
}

}  // namespace Zandrel
