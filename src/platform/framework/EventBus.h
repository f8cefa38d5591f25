#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/BlockPool.h"

namespace Zandrel {

// Base of every event class. Each class gets one process-wide id, fixed the first time it is
// asked for (see GameEvent below).
class GameEventArgs {
public:
    virtual ~GameEventArgs() = default;
    virtual int Id() const = 0;

protected:
    static int NextEventId();
};

// Derive as `class PlayerWaterChangeEvent : public GameEvent<PlayerWaterChangeEvent>`. Events
// come from the block pool: the game fires some every frame.
template <typename T>
class GameEvent : public GameEventArgs {
public:
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* event, std::size_t size) noexcept {
        BlockPool::Give(event, size);
    }

    static int EventId() {
        static const int id = NextEventId();
        return id;
    }
    int Id() const override { return EventId(); }
};

using EventHandler = std::function<void(void* sender, const GameEventArgs& e)>;

// Handle of one subscription; pass it back to Unsubscribe.
using EventSubscription = uint64_t;

// The framework's event bus. Fire queues an event; DeliverPending, called once a frame by the
// engine loop, hands the events queued before it started to their handlers in subscription
// order. Events fired while delivering wait for the next frame.
class EventBus {
public:
    EventBus();

    EventSubscription Subscribe(int eventId, EventHandler handler);
    // A member function of object as the handler; the object unsubscribes before it goes.
    template <typename T>
    EventSubscription Subscribe(int eventId, T* object,
                                void (T::*handler)(void* sender, const GameEventArgs& e)) {
        return Subscribe(eventId, [object, handler](void* sender, const GameEventArgs& e) {
            (object->*handler)(sender, e);
        });
    }
    // Safe during delivery: a handler removed now is not called again, even for this frame.
    void Unsubscribe(int eventId, EventSubscription subscription);
    bool Check(int eventId) const;
    // Handlers subscribed and not removed, of every event.
    size_t SubscriptionCount() const;

    void Fire(void* sender, std::unique_ptr<GameEventArgs> e);
    template <typename T, typename... Args>
    void Fire(void* sender, Args&&... args) {
        Fire(sender, std::make_unique<T>(std::forward<Args>(args)...));
    }

    void DeliverPending();
    size_t PendingCount() const { return m_pending.size(); }
    // Drops queued events and handlers alike (framework shutdown, test isolation).
    void Clear();

private:
    struct Handler {
        int eventId;
        EventSubscription subscription;
        EventHandler handler;
        bool removed = false;
    };
    struct Pending {
        void* sender;
        std::unique_ptr<GameEventArgs> event;
    };

    // A deque, so that subscribing during a delivery leaves the handlers where they are.
    std::deque<Handler> m_handlers;
    std::vector<Pending> m_pending;
    std::vector<Pending> m_spareBatch;
    EventSubscription m_nextSubscription = 1;
    int m_deliveryDepth = 0;
};

}  // namespace Zandrel
