#include "platform/touch/TouchInput.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// The input is not scaled with game time; it follows the running engine's real clock.
double Now() {
    const Engine* engine = Engine::Current();
    return engine ? engine->GetTime().UnscaledTotalTime : 0.0;
}

}  // namespace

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
        std::make_shared<Subscription>(Subscription{id, type, std::move(handler)}));
    return id;
}

void TouchInput::Unsubscribe(int subscription) {
    std::erase_if(m_subscriptions, [subscription](const auto& entry) {
        if (entry->Id != subscription) {
            return false;
        }
        entry->Active = false;
        return true;
    });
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
    // Taken first: events queued by handlers wait for the next frame.
    const std::vector<RawEvent> events = std::exchange(m_queue, {});
    std::vector<Finger> downs;
    std::vector<Finger> ups;
    for (RawEvent event : events) {
        event.OverGui = event.OverGui || (m_overGuiTest && m_overGuiTest(event.Position));
        HeldFinger* held = FindHeld(event.Index);
        if (event.Type == Kind::Down && held == nullptr) {
            const Vector2 p = event.Position;
            m_held.push_back(
                {{event.Index, p, p, p, Vector2::Zero(), event.OverGui, event.OverGui, false, 0},
                 p,
                 event.OverGui,
                 now});
            downs.push_back(m_held.back().State);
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
            ups.push_back(lifted);
            std::erase_if(m_held,
                          [&](const HeldFinger& h) { return h.State.Index == event.Index; });
        }
    }
    m_fingers.clear();
    for (HeldFinger& held : m_held) {
        m_fingers.push_back(Advance(held, now));
    }
    // A copy, so the walk never sees the list rebuilt.
    const std::vector<Finger> updates = m_fingers;
    Deliver(Kind::Down, downs);
    Deliver(Kind::Update, updates);
    Deliver(Kind::Up, ups);
}

void TouchInput::Deliver(Kind type, const std::vector<Finger>& fingers) {
    for (const Finger& finger : fingers) {
        // A copy: handlers may subscribe or unsubscribe while it is walked.
        const std::vector<std::shared_ptr<Subscription>> subscriptions = m_subscriptions;
        for (const auto& subscription : subscriptions) {
            if (subscription->Active && subscription->Type == type) {
                subscription->Handler(finger);
            }
        }
    }
}

}  // namespace Zandrel
