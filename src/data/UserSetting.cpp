#include "data/UserSetting.h"

#include <algorithm>

namespace Zandrel {

namespace {

Json ListToJson(const std::vector<ItemSetting>& list) {
    Json array = Json::array();
    for (const ItemSetting& item : list) {
        array.push_back(item.ToJson());
    }
    return array;
}

void ReadList(const Json& json, const char* member, std::vector<ItemSetting>& out) {
    auto it = json.find(member);
    if (it == json.end() || !it->is_array()) {
        return;
    }
    for (const Json& element : *it) {
        if (element.is_object()) {
            out.push_back(ItemSetting::FromJson(element));
        }
    }
}

}  // namespace

Json UserSetting::ToJson() const {
    Json json = Json::object();
    json["LevelIndex"] = LevelIndex;
    json["UILevelIndex"] = UILevelIndex;
    json["GameCountFromNowOn"] = GameCountFromNowOn;
    json["IsNewPlayer"] = IsNewPlayer;
    json["PlayerIdSelected"] = PlayerIdSelected;
    json["PlayerSkinInfo"] = ListToJson(PlayerSkinInfo);
    json["BagSkinInfo"] = ListToJson(BagSkinInfo);
    json["HatSkinInfo"] = ListToJson(HatSkinInfo);
    json["WeaponSkinInfo"] = ListToJson(WeaponSkinInfo);
    json["ShoppingBagIdSelected"] = ShoppingBagIdSelected;
    json["ShoppingHatIdSelected"] = ShoppingHatIdSelected;
    json["ShoppingWeaponIdSelected"] = ShoppingWeaponIdSelected;
    json["Diamond"] = Diamond;
    return json;
}

UserSetting UserSetting::FromJson(const Json& json) {
    UserSetting user;
    if (!json.is_object()) {
        return user;
    }
    ReadInt(json, "LevelIndex", user.LevelIndex);
    ReadInt(json, "UILevelIndex", user.UILevelIndex);
    ReadInt(json, "GameCountFromNowOn", user.GameCountFromNowOn);
    ReadBool(json, "IsNewPlayer", user.IsNewPlayer);
    ReadInt(json, "PlayerIdSelected", user.PlayerIdSelected);
    ReadList(json, "PlayerSkinInfo", user.PlayerSkinInfo);
    ReadList(json, "BagSkinInfo", user.BagSkinInfo);
    ReadList(json, "HatSkinInfo", user.HatSkinInfo);
    ReadList(json, "WeaponSkinInfo", user.WeaponSkinInfo);
    ReadInt(json, "ShoppingBagIdSelected", user.ShoppingBagIdSelected);
    ReadInt(json, "ShoppingHatIdSelected", user.ShoppingHatIdSelected);
    ReadInt(json, "ShoppingWeaponIdSelected", user.ShoppingWeaponIdSelected);
    ReadInt(json, "Diamond", user.Diamond);
    user.Diamond = std::max(user.Diamond, 0);
    return user;
}

}  // namespace Zandrel
