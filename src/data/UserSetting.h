#pragma once

#include <string>
#include <vector>

#include "data/ItemSetting.h"
#include "platform/json/Json.h"

namespace Zandrel {

// The persisted user record. The field order is also the member order of its JSON text.
struct UserSetting {
    // A list holds one entry per shop row, usually a handful. A longer one is not a record the
    // game wrote, and kept it would make every save, and the file, grow with it.
    static constexpr size_t MaxItems = 1000;

    // Level table id to play next.
    int LevelIndex = 1;
    // Level number shown to the player; grows without limit.
    int UILevelIndex = 1;
    // Kept for the stored format; nothing reads it.
    int GameCountFromNowOn = 0;
    bool IsNewPlayer = true;
    // 0 stands for the default character 1000.
    int PlayerIdSelected = 0;
    std::vector<ItemSetting> PlayerSkinInfo;
    std::vector<ItemSetting> BagSkinInfo;
    std::vector<ItemSetting> HatSkinInfo;
    std::vector<ItemSetting> WeaponSkinInfo;
    // 0 stands for the default bag 2000.
    int ShoppingBagIdSelected = 0;
    // 0 stands for the default hat 5001.
    int ShoppingHatIdSelected = 0;
    int ShoppingWeaponIdSelected = 6001;
    // The gold balance, never below 0.
    int Diamond = 0;

    Json ToJson() const;
    // Loads what it can: a member that is missing or of another type keeps the new-record
    // value, unknown members are ignored, list elements that are not objects are skipped, and
    // a list of more than MaxItems is not read.
    // Each member that is there but cannot be read is added to *unreadable as its name and
    // value, for example `LevelIndex "abc"`.
    static UserSetting FromJson(const Json& json, std::vector<std::string>* unreadable = nullptr);

    bool operator==(const UserSetting&) const = default;
};

}  // namespace Zandrel
