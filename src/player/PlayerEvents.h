#pragma once

#include <utility>

#include "platform/engine/ObjectRef.h"
#include "platform/framework/EventBus.h"

namespace Zandrel {

class PlayerEntity;

// The player is held as an ObjectRef: events reach their handlers a frame later, when the
// player may already be hidden.

enum class PlayerEventType {
    None = 0,
    FlashComplete = 1,
    LeveChanged = 2,
    GetStage = 3,
    GetEndline = 4,
    GetDiamond = 5,
};

// Something happened to the player; the game form shows the new stage title on LeveChanged.
class PlayerEventData final : public GameEvent<PlayerEventData> {
public:
    PlayerEventData(PlayerEventType type, ObjectRef<PlayerEntity> player)
        : EType(type), Player(std::move(player)) {}

    void Clear() {
        EType = PlayerEventType::None;
        Player = {};
    }

    PlayerEventType EType;
    ObjectRef<PlayerEntity> Player;
};

// The player's energy changed by count (signed).
class PlayerWaterChangeEvent final : public GameEvent<PlayerWaterChangeEvent> {
public:
    PlayerWaterChangeEvent(int count, ObjectRef<PlayerEntity> player)
        : Player(std::move(player)), count(count) {}

    void Clear() {
        count = 0;
        Player = {};
    }

    ObjectRef<PlayerEntity> Player;
    int count;
};

// The battle began (IsFirst) or the player attacked; IsDead tells the boss it was defeated.
class PlayerAttackEvent final : public GameEvent<PlayerAttackEvent> {
public:
    PlayerAttackEvent(ObjectRef<PlayerEntity> player, bool isFirst, bool isDead)
        : Player(std::move(player)), IsFirst(isFirst), IsDead(isDead) {}

    // The flags stay: whoever fires the event sets them again.
    void Clear() { Player = {}; }

    ObjectRef<PlayerEntity> Player;
    bool IsFirst;
    bool IsDead;
};

// A dialog box asks the game form for a hint: 2 is "hold on", anything else "let go".
class PlayerCheckDialogEvent final : public GameEvent<PlayerCheckDialogEvent> {
public:
    explicit PlayerCheckDialogEvent(int checkType = 1) : CheckType(checkType) {}

    // Nothing to reset: every dialog box gives its own type.
    void Clear() {}

    int CheckType;
};

}  // namespace Zandrel
