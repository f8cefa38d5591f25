/*
 * Records the effects that an event bus reports, so that tests can check their types, places and
 * owners. The constructor subscribes to the success event for shown entities, the handler copies
 * what it needs into a list, and the destructor unsubscribes. The bus is held by reference and has
 * to outlive the recorder.
 */
#pragma once

#include <vector>

#include "items/EffectEntityData.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/EventBus.h"

namespace Zandrel::TestSupport {

// The effects shown while it lives, as the entity manager reports them (a frame after each
// show), in show order.
class ShownEffects {
public:
    struct Shown {
        int TypeId;
        Vector3 Position;
        int OwnerId;
    };

    explicit ShownEffects(EventBus& bus) : m_bus(bus) {
        m_subscription = bus.Subscribe(
            ShowEntitySuccessEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
                const auto& shown = static_cast<const ShowEntitySuccessEventArgs&>(e);
                // The event covers entities of other kinds too; the cast gives null for those and
                // they are skipped.
                if (auto data = std::dynamic_pointer_cast<EffectEntityData>(shown.UserData)) {
                    m_shown.push_back({data->TypeId(), data->Position(), data->OwnerId});
                }
            });
    }
    ~ShownEffects() { m_bus.Unsubscribe(ShowEntitySuccessEventArgs::EventId(), m_subscription); }
    // The handler holds this object's address and the destructor ends the subscription, so a copy
    // would unsubscribe it a second time.
    ShownEffects(const ShownEffects&) = delete;
    ShownEffects& operator=(const ShownEffects&) = delete;

    const std::vector<Shown>& All() const { return m_shown; }

    std::vector<int> TypeIds() const {
        std::vector<int> ids;
        for (const Shown& shown : m_shown) {
            ids.push_back(shown.TypeId);
        }
        return ids;
    }

private:
    EventBus& m_bus;
    EventSubscription m_subscription = 0;
    std::vector<Shown> m_shown;
};

}  // namespace Zandrel::TestSupport
