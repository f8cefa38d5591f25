#include "platform/framework/EventBus.h"

#include <algorithm>
#include <atomic>

namespace Zandrel {

namespace {

// Keeps the depth right even when a handler throws.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

// Room for the events of a busy frame (a burst of pick-ups, the cloud's bubbles shown), so that
// the queues do not grow in play.
constexpr size_t kReservedEvents = 128;

}  // namespace

EventBus::EventBus() {
    m_pending.reserve(kReservedEvents);
    m_spareBatch.reserve(kReservedEvents);
}

int GameEventArgs::NextEventId() {
    static std::atomic<int> counter{0};
    return ++counter;
}

EventSubscription EventBus::Subscribe(int eventId, EventHandler handler) {
    EventSubscription subscription = m_nextSubscription++;
    m_handlers.push_back({eventId, subscription, std::move(handler)});
    return subscription;
}

void EventBus::Unsubscribe(int eventId, EventSubscription subscription) {
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& h) {
        return h.eventId == eventId && h.subscription == subscription;
    });
    if (it == m_handlers.end()) {
        return;
    }
    // A running delivery walks m_handlers by index, so only mark it there.
    if (m_deliveryDepth > 0) {
        it->removed = true;
    } else {
        m_handlers.erase(it);
    }
}

bool EventBus::Check(int eventId) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&](const Handler& h) { return h.eventId == eventId && !h.removed; });
}

size_t EventBus::SubscriptionCount() const {
    return std::count_if(m_handlers.begin(), m_handlers.end(),
                         [](const Handler& h) { return !h.removed; });
}

void EventBus::Fire(void* sender, std::unique_ptr<GameEventArgs> e) {
    if (e) {
        m_pending.push_back({sender, std::move(e)});
    }
}

void EventBus::DeliverPending() {
    // The spare list's room goes to the next frame's events, so firing allocates nothing.
    std::vector<Pending> batch = std::move(m_spareBatch);
    batch.clear();
    batch.swap(m_pending);
    {
        DepthGuard guard(m_deliveryDepth);
        for (const Pending& pending : batch) {
            int id = pending.event->Id();
            // Handlers added by this event's handlers start with the next event.
            size_t count = m_handlers.size();
            for (size_t i = 0; i < count; ++i) {
                if (m_handlers[i].removed || m_handlers[i].eventId != id) {
                    continue;
                }
                // Safe to call in place: a subscribe inside the call does not move the
                // handlers, and one removed now is only marked.
                m_handlers[i].handler(pending.sender, *pending.event);
            }
        }
    }
    batch.clear();
    m_spareBatch = std::move(batch);
    if (m_deliveryDepth == 0) {
        std::erase_if(m_handlers, [](const Handler& h) { return h.removed; });
    }
}

void EventBus::Clear() {
    m_pending.clear();
    if (m_deliveryDepth > 0) {
        for (Handler& h : m_handlers) {
            h.removed = true;
        }
    } else {
        m_handlers.clear();
    }
}

}  // namespace Zandrel
