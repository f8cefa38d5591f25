#pragma once

#include "platform/json/Json.h"

namespace Zandrel {

// How a shop item is obtained; the values are the shop tables' UnLockType cells.
enum class UnlockType {
    Default = 1,
    GoldUnlock = 2,
    VideoUnlock = 3,
};

enum class UnlockStatue {
    None = 1,
    Lock = 2,
    Unlock = 3,
};

// One shop item's state in the user record.
struct ItemSetting {
    int Id = 0;
    Zandrel::UnlockType UnlockType = Zandrel::UnlockType::Default;
    Zandrel::UnlockStatue UnlockStatue = Zandrel::UnlockStatue::None;
    int Cost = 0;
    // 0 for a locked item, 100 for one owned from the start.
    int UnlockProgress = 0;

    Json ToJson() const;
    // Members that are missing, of another type or out of range keep the new-entry values.
    static ItemSetting FromJson(const Json& json);

    bool operator==(const ItemSetting&) const = default;
};

}  // namespace Zandrel
