#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Vector2.h"

namespace Zandrel {

// One finger on the screen, as a handler sees it.
struct Finger {
    int Index = 0;
    Vector2 ScreenPosition;
    Vector2 StartScreenPosition;
    // Where the previous event of this finger had it.
    Vector2 LastScreenPosition;
    // Movement since the previous event of this finger.
    Vector2 ScreenDelta;
    bool StartedOverGui = false;
    bool IsOverGui = false;
    // Set on the up event only.
    bool Up = false;
    // Unscaled seconds since the finger went down.
    float Age = 0;
};

// Finger events from the front end, handed to their handlers at the start of a frame: first
// every finger that went down, then one update for every finger still held (even when it did
// not move), then every finger that went up. A quick tap between two frames gets its down and
// its up in the same frame.
class TouchInput {
public:
    using FingerHandler = std::function<void(const Finger&)>;

    TouchInput();
    // Whether the interface lies under a screen point; asked once per finger event as it is
    // handed out, and a yes makes the finger over the GUI whatever the front end said.
    using OverGuiTest = std::function<bool(Vector2 screenPosition)>;

    // Queued by the front end (window, autoplay, tests) before the frame.
    void FingerDown(int index, Vector2 screenPosition, bool overGui = false);
    void FingerMove(int index, Vector2 screenPosition, bool overGui = false);
    void FingerUp(int index, Vector2 screenPosition, bool overGui = false);

    // Each returns a subscription for Unsubscribe.
    int OnFingerDown(FingerHandler handler) { return Subscribe(Kind::Down, std::move(handler)); }
    int OnFingerUpdate(FingerHandler handler) {
        return Subscribe(Kind::Update, std::move(handler));
    }
    int OnFingerUp(FingerHandler handler) { return Subscribe(Kind::Up, std::move(handler)); }
    // Safe inside a handler: the handler gets no further events, not even this frame's.
    void Unsubscribe(int subscription);

    // Empty to take the front end's word alone.
    void SetOverGuiTest(OverGuiTest test) { m_overGuiTest = std::move(test); }

    void DispatchPending();
    // Fingers held after the last dispatch, in the order they went down.
    const std::vector<Finger>& Fingers() const { return m_fingers; }

    // Logical screen size, portrait.
    Vector2 ScreenSize{720, 1280};

private:
    enum class Kind { Down, Update, Up };

    struct RawEvent {
        Kind Type;
        int Index;
        Vector2 Position;
        bool OverGui;
    };
    // A held finger: its last dispatched state and where the front end last put it.
    struct HeldFinger {
        Finger State;
        Vector2 Position;
        bool OverGui = false;
        double DownTime = 0;
    };
    struct Subscription {
        int Id;
        Kind Type;
        FingerHandler Handler;
        bool Active = true;
    };

    int Subscribe(Kind type, FingerHandler handler);
    HeldFinger* FindHeld(int index);
    // Moves the finger's state on to its newest position and returns it.
    static Finger Advance(HeldFinger& held, double now);
    void Deliver(Kind type, const std::vector<Finger>& fingers);
    void DropInactive();

    OverGuiTest m_overGuiTest;
    std::vector<RawEvent> m_queue;
    std::vector<RawEvent> m_taken;
    std::vector<Finger> m_downs;
    std::vector<Finger> m_updates;
    std::vector<Finger> m_ups;
    std::vector<HeldFinger> m_held;
    std::vector<Finger> m_fingers;
    // Each on its own, so that one stays put while the list grows under a dispatch.
    std::vector<std::unique_ptr<Subscription>> m_subscriptions;
    bool m_delivering = false;
    int m_nextId = 1;
};

}  // namespace Zandrel
