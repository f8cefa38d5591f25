/*
 * Pins down the queueing, ordering and removal rules of the event bus by firing two small event
 * types and comparing a log of handler calls. The fixture's Record helper subscribes a handler
 * that appends to m_calls, so one vector comparison shows which handlers ran, with what data and
 * in what order. Fire only queues and DeliverPending makes the calls, so a delivery test
 * subscribes, fires, delivers and then compares. Several tests change the bus from inside a
 * handler, by unsubscribing, firing, subscribing, delivering again or clearing, while a delivery
 * is still walking its handlers.
 */
#include "platform/framework/EventBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zandrel {
namespace {

// The class passes itself as the template argument, which lets EventId() be asked of the type
// without an instance and differ from that of DoorEvent.
class ScoreEvent : public GameEvent<ScoreEvent> {
public:
    explicit ScoreEvent(int points) : Points(points) {}
    int Points;
};

class DoorEvent : public GameEvent<DoorEvent> {
public:
    explicit DoorEvent(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

class EventBusTest : public ::testing::Test {
protected:
    // Records "<tag>:<payload>" for every call, so order across handlers and events shows.
    EventSubscription Record(int eventId, const std::string& tag) {
        // The tag is captured by copy because the handler runs long after this call has returned.
        // The fixture is captured by pointer, which holds because m_bus is one of its members.
        return m_bus.Subscribe(eventId, [this, tag](void*, const GameEventArgs& e) {
            m_calls.push_back(tag + ":" + Payload(e));
        });
    }

    static std::string Payload(const GameEventArgs& e) {
        // The id decides the cast, since the base reference does not tell the type. Whatever is
        // not a ScoreEvent is read as a DoorEvent, so a third event type needs its own branch
        // before it can be recorded.
        if (e.Id() == ScoreEvent::EventId()) {
            return std::to_string(static_cast<const ScoreEvent&>(e).Points);
        }
        return static_cast<const DoorEvent&>(e).Name;
    }

    EventBus m_bus;
    std::vector<std::string> m_calls;
};

TEST_F(EventBusTest, IdsAreDistinctPerClassAndStable) {
    int score = ScoreEvent::EventId();
    int door = DoorEvent::EventId();
    // The exact numbers are left open; only the lower bound of 1 and the difference between the
    // classes count.
    EXPECT_GE(score, 1);
    EXPECT_GE(door, 1);
    EXPECT_NE(score, door);
    EXPECT_EQ(ScoreEvent::EventId(), score);
    // An instance must report the same id as its type, because Payload compares the two.
    EXPECT_EQ(ScoreEvent(5).Id(), score);
    EXPECT_EQ(DoorEvent("x").Id(), door);
}

TEST_F(EventBusTest, FireOnlyQueuesUntilDelivery) {
    Record(ScoreEvent::EventId(), "a");
    int sender = 0;
    void* seen = nullptr;
    // The sender travels as a void pointer, so the address of a local int is enough to show that
    // it arrives unchanged.
    m_bus.Subscribe(ScoreEvent::EventId(), [&](void* s, const GameEventArgs&) { seen = s; });

    m_bus.Fire<ScoreEvent>(&sender, 3);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_bus.PendingCount(), 1u);

    m_bus.DeliverPending();
    EXPECT_EQ(m_calls, std::vector<std::string>{"a:3"});
    EXPECT_EQ(seen, &sender);
    EXPECT_EQ(m_bus.PendingCount(), 0u);

    // The queue is empty by now; an event left in it would add a second "a:3".
    m_bus.DeliverPending();
    EXPECT_EQ(m_calls.size(), 1u) << "an event is delivered once";
}

TEST_F(EventBusTest, DeliversInFiringOrderThenSubscriptionOrder) {
    Record(DoorEvent::EventId(), "d1");
    Record(ScoreEvent::EventId(), "s1");
    Record(DoorEvent::EventId(), "d2");
    Record(ScoreEvent::EventId(), "s2");

    m_bus.Fire<ScoreEvent>(nullptr, 1);
    m_bus.Fire<DoorEvent>(nullptr, "gate");
    m_bus.Fire<ScoreEvent>(nullptr, 2);
    m_bus.DeliverPending();

    // Firing order comes first and subscription order second: both score handlers see 1 before
    // "gate" goes out, although d1 was subscribed before them.
    std::vector<std::string> expected{"s1:1", "s2:1", "d1:gate", "d2:gate", "s1:2", "s2:2"};
    EXPECT_EQ(m_calls, expected);
}

TEST_F(EventBusTest, EventWithoutHandlerIsDropped) {
    Record(ScoreEvent::EventId(), "s");
    EXPECT_FALSE(m_bus.Check(DoorEvent::EventId()));
    m_bus.Fire<DoorEvent>(nullptr, "nobody");
    m_bus.DeliverPending();
    // This handler arrives after the delivery that dropped the event, so "late:nobody" would show
    // here if the bus had kept it.
    Record(DoorEvent::EventId(), "late");
    m_bus.DeliverPending();
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(EventBusTest, HandlerRemovingItselfIsNotCalledForLaterEvents) {
    // Declared ahead and captured by reference, because the handler needs the id that Subscribe
    // returns only after the lambda exists.
    EventSubscription self = 0;
    int calls = 0;
    self = m_bus.Subscribe(ScoreEvent::EventId(), [&](void*, const GameEventArgs&) {
        ++calls;
        // Event 2 is already queued when this runs for event 1, so a count of 1 shows that the
        // removal holds within the same delivery. The handler behind it must still get both events
        // and not be skipped.
        m_bus.Unsubscribe(ScoreEvent::EventId(), self);
    });
    Record(ScoreEvent::EventId(), "other");

    m_bus.Fire<ScoreEvent>(nullptr, 1);
    m_bus.Fire<ScoreEvent>(nullptr, 2);
    m_bus.DeliverPending();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"other:1", "other:2"}));
    EXPECT_TRUE(m_bus.Check(ScoreEvent::EventId()));
}

TEST_F(EventBusTest, HandlerRemovingALaterHandlerStopsItAtOnce) {
    EventSubscription later = 0;
    // Subscribed first, so that "later" is still waiting its turn for the same event when it is
    // removed.
    m_bus.Subscribe(ScoreEvent::EventId(), [&](void*, const GameEventArgs&) {
        m_calls.push_back("remover");
        m_bus.Unsubscribe(ScoreEvent::EventId(), later);
    });
    later = Record(ScoreEvent::EventId(), "later");
    Record(DoorEvent::EventId(), "door");
    // Subscribes and removes in one statement with no delivery running, so "gone:x" must not show
    // up beside "door:x".
    m_bus.Unsubscribe(DoorEvent::EventId(), Record(DoorEvent::EventId(), "gone"));

    m_bus.Fire<ScoreEvent>(nullptr, 1);
    m_bus.Fire<DoorEvent>(nullptr, "x");
    m_bus.DeliverPending();

    EXPECT_EQ(m_calls, (std::vector<std::string>{"remover", "door:x"}));
}

TEST_F(EventBusTest, CountsTheSubscriptionsNotYetRemoved) {
    EventSubscription self = 0;
    self = m_bus.Subscribe(ScoreEvent::EventId(), [&](void*, const GameEventArgs&) {
        m_bus.Unsubscribe(ScoreEvent::EventId(), self);
        // Read right after the removal and before the delivery ends: of the two subscriptions
        // left, only "kept" may still count, which logs "1".
        m_calls.push_back(std::to_string(m_bus.SubscriptionCount()));
    });
    EventSubscription door = Record(DoorEvent::EventId(), "door");
    Record(DoorEvent::EventId(), "kept");
    EXPECT_EQ(m_bus.SubscriptionCount(), 3u);
    m_bus.Unsubscribe(DoorEvent::EventId(), door);
    EXPECT_EQ(m_bus.SubscriptionCount(), 2u);

    m_bus.Fire<ScoreEvent>(nullptr, 1);
    m_bus.DeliverPending();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"1"})) << "removed during its delivery";
    EXPECT_EQ(m_bus.SubscriptionCount(), 1u);
}

TEST_F(EventBusTest, UnsubscribeLastHandlerDuringDeliveryClearsCheck) {
    EventSubscription only = 0;
    only = m_bus.Subscribe(DoorEvent::EventId(), [&](void*, const GameEventArgs&) {
        m_bus.Unsubscribe(DoorEvent::EventId(), only);
        // Check has to turn false inside the handler already, not only once the delivery is over.
        EXPECT_FALSE(m_bus.Check(DoorEvent::EventId()));
    });
    EXPECT_TRUE(m_bus.Check(DoorEvent::EventId()));
    m_bus.Fire<DoorEvent>(nullptr, "x");
    m_bus.DeliverPending();
    EXPECT_FALSE(m_bus.Check(DoorEvent::EventId()));
}

TEST_F(EventBusTest, EventFiredByHandlerArrivesOnNextDelivery) {
    m_bus.Subscribe(ScoreEvent::EventId(), [&](void*, const GameEventArgs& e) {
        int points = static_cast<const ScoreEvent&>(e).Points;
        // Ends the chain: 1 fires 2, 2 fires 3, and 3 fires nothing. Each delivery handles one
        // link and leaves the next one queued, so "s:2" needs the second call.
        if (points < 3) {
            m_bus.Fire<ScoreEvent>(nullptr, points + 1);
        }
    });
    Record(ScoreEvent::EventId(), "s");

    m_bus.Fire<ScoreEvent>(nullptr, 1);
    m_bus.DeliverPending();
    EXPECT_EQ(m_calls, std::vector<std::string>{"s:1"});
    EXPECT_EQ(m_bus.PendingCount(), 1u);

    m_bus.DeliverPending();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"s:1", "s:2"}));
}

TEST_F(EventBusTest, HandlerSubscribedDuringDeliveryGetsTheEventsAfterIt) {
    bool subscribed = false;
    m_bus.Subscribe(ScoreEvent::EventId(), [&](void*, const GameEventArgs&) {
        // The flag keeps event 2 from adding another 20 handlers. The new ones must miss event 1,
        // during which they were added, and get event 2, which makes exactly 20 calls.
        if (!subscribed) {
            subscribed = true;
            // Many at once, so the handler list has to grow while it is being walked.
            for (int i = 0; i < 20; ++i) {
                Record(ScoreEvent::EventId(), "new" + std::to_string(i));
            }
        }
    });

    m_bus.Fire<ScoreEvent>(nullptr, 1);
    m_bus.Fire<ScoreEvent>(nullptr, 2);
    m_bus.DeliverPending();

    ASSERT_EQ(m_calls.size(), 20u);
    EXPECT_EQ(m_calls.front(), "new0:2");
    EXPECT_EQ(m_calls.back(), "new19:2");
}

TEST_F(EventBusTest, NestedDeliveryKeepsRemovalsUntilTheOuterOneEnds) {
    EventSubscription victim = 0;
    // Runs first for the door event and starts a second delivery inside the outer one. The score
    // handler called there removes "victim", which the outer walk has not reached yet.
    m_bus.Subscribe(DoorEvent::EventId(), [&](void*, const GameEventArgs&) {
        m_bus.Fire<ScoreEvent>(nullptr, 7);
        m_bus.DeliverPending();
    });
    m_bus.Subscribe(ScoreEvent::EventId(), [&](void*, const GameEventArgs&) {
        m_bus.Unsubscribe(DoorEvent::EventId(), victim);
    });
    Record(ScoreEvent::EventId(), "s");
    victim = Record(DoorEvent::EventId(), "victim");
    // Sits behind "victim" on purpose: if the inner delivery closed the gap in the list, the outer
    // walk could step past this handler.
    Record(DoorEvent::EventId(), "door");

    m_bus.Fire<DoorEvent>(nullptr, "x");
    m_bus.DeliverPending();

    EXPECT_EQ(m_calls, (std::vector<std::string>{"s:7", "door:x"}));
}

TEST_F(EventBusTest, ClearDropsHandlersAndQueuedEvents) {
    Record(ScoreEvent::EventId(), "s");
    m_bus.Fire<ScoreEvent>(nullptr, 1);
    m_bus.Clear();
    EXPECT_EQ(m_bus.PendingCount(), 0u);
    EXPECT_FALSE(m_bus.Check(ScoreEvent::EventId()));

    Record(ScoreEvent::EventId(), "fresh");
    m_bus.Fire<ScoreEvent>(nullptr, 2);
    m_bus.DeliverPending();
    // One entry proves both halves of the clearing: "s:2" would mean a surviving handler, and
    // "fresh:1" a surviving event.
    EXPECT_EQ(m_calls, std::vector<std::string>{"fresh:2"});
}

TEST_F(EventBusTest, ClearDuringDeliveryStopsTheRestOfTheFrame) {
    // Clears while event 1 is being delivered, so "after" must miss the rest of event 1 as well as
    // the queued event 2.
    m_bus.Subscribe(ScoreEvent::EventId(), [&](void*, const GameEventArgs&) { m_bus.Clear(); });
    Record(ScoreEvent::EventId(), "after");
    m_bus.Fire<ScoreEvent>(nullptr, 1);
    m_bus.Fire<ScoreEvent>(nullptr, 2);
    m_bus.DeliverPending();
    EXPECT_TRUE(m_calls.empty());
    EXPECT_FALSE(m_bus.Check(ScoreEvent::EventId()));
}

}  // namespace
}  // namespace Zandrel
