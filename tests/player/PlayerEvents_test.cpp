/*
 * Checks the player and user data events without a game session: their ids, what Clear resets, and
 * their way through an event bus. A subscriber picks events by class id and casts the base
 * reference back to that class, so the ids have to be distinct for the cast to be right.
 */
#include "player/PlayerEvents.h"

#include <gtest/gtest.h>

#include <set>

#include "data/UserEvents.h"
#include "platform/framework/EventBus.h"

namespace Zandrel {
namespace {

TEST(PlayerEventsTest, EachClassHasOneIdOfItsOwn) {
    // Different contents on purpose: the id belongs to the class and not to the object.
    PlayerWaterChangeEvent first(6, {});
    PlayerWaterChangeEvent second(-15, {});
    EXPECT_EQ(first.Id(), second.Id());
    EXPECT_EQ(first.Id(), PlayerWaterChangeEvent::EventId());

    std::set<int> ids = {PlayerEventData::EventId(),      PlayerWaterChangeEvent::EventId(),
                         PlayerAttackEvent::EventId(),    PlayerCheckDialogEvent::EventId(),
                         UserDataChangedEvent::EventId(), UnlockGoldRefreshEvent::EventId()};
    // A set drops duplicates, so six entries remain only if no two classes share an id.
    EXPECT_EQ(ids.size(), 6u);
}

TEST(PlayerEventsTest, ClearResetsWhatItShouldAndKeepsTheRest) {
    PlayerEventData level(PlayerEventType::LeveChanged, {});
    level.Clear();
    EXPECT_EQ(level.EType, PlayerEventType::None);

    PlayerWaterChangeEvent water(12, {});
    water.Clear();
    EXPECT_EQ(water.count, 0);

    PlayerAttackEvent attack({}, true, true);
    attack.Clear();
    // Clear leaves both flags as they were, so a reused attack event still carries its old values
    // until they are set again.
    EXPECT_TRUE(attack.IsFirst);
    EXPECT_TRUE(attack.IsDead);

    PlayerCheckDialogEvent dialog(2);
    dialog.Clear();
    EXPECT_EQ(dialog.CheckType, 2);
    // The default is 1, so the 2 that survives Clear above cannot be a reset to the default.
    EXPECT_EQ(PlayerCheckDialogEvent().CheckType, 1);

    UnlockGoldRefreshEvent gold(300);
    gold.Clear();
    EXPECT_EQ(gold.GoldCount, 0);
}

TEST(PlayerEventsTest, FieldsArriveThroughTheBus) {
    EventBus bus;
    // Only its address matters; the attack handler compares it with the sender it receives.
    int sender = 0;
    std::vector<std::string> seen;
    bus.Subscribe(PlayerAttackEvent::EventId(), [&](void* from, const GameEventArgs& e) {
        const auto& attack = static_cast<const PlayerAttackEvent&>(e);
        EXPECT_EQ(from, &sender);
        seen.push_back(std::string("attack ") + (attack.IsFirst ? "first" : "later") +
                       (attack.IsDead ? " dead" : ""));
    });
    bus.Subscribe(PlayerWaterChangeEvent::EventId(), [&](void*, const GameEventArgs& e) {
        seen.push_back("water " +
                       std::to_string(static_cast<const PlayerWaterChangeEvent&>(e).count));
    });
    // The player references are empty because the handlers read only the flags and the count.
    bus.Fire<PlayerAttackEvent>(&sender, ObjectRef<PlayerEntity>(), true, false);
    bus.Fire<PlayerWaterChangeEvent>(&sender, -15, ObjectRef<PlayerEntity>());
    bus.Fire<PlayerAttackEvent>(&sender, ObjectRef<PlayerEntity>(), false, true);
    bus.DeliverPending();
    // One list for both subscriptions, so it also shows that events of different classes arrive in
    // the order they were fired.
    EXPECT_EQ(seen, (std::vector<std::string>{"attack first", "water -15", "attack later dead"}));
}

}  // namespace
}  // namespace Zandrel
