#pragma once

#include "platform/framework/EventBus.h"

namespace Zandrel {

// The user record changed; the sender is the UserComponent. Forms refresh their numbers on it.
class UserDataChangedEvent final : public GameEvent<UserDataChangedEvent> {};

// The price of the shop item just selected.
class UnlockGoldRefreshEvent final : public GameEvent<UnlockGoldRefreshEvent> {
public:
    explicit UnlockGoldRefreshEvent(int goldCount = 0) : GoldCount(goldCount) {}

    void Clear() { GoldCount = 0; }

    int GoldCount;
};

}  // namespace Zandrel
