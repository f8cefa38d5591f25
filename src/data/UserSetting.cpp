/*
 * Turns the user record into a JSON object and back. ToJson and FromJson meet only through the
 * member names, so a name changed on one side alone brings that value back as the new-record
 * default, without a note. Reading starts from a fresh record and overwrites what each reader
 * accepts, so one bad member costs only itself, and NoteUnreadable then tells a bad member from a
 * missing one.
 */
#include "data/UserSetting.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Zandrel {

namespace {

Json ListToJson(const std::vector<ItemSetting>& list) {
    Json array = Json::array();
    for (const ItemSetting& item : list) {
        array.push_back(item.ToJson());
    }
    return array;
}

bool ReadList(const Json& json, std::string_view member, std::vector<ItemSetting>& out) {
    auto it = json.find(std::string(member));
    // Checked before anything is added, so a refused list leaves out as it was. 1000 elements are
    // still read; 1001 refuse the whole list instead of cutting it short.
    if (it == json.end() || !it->is_array() || it->size() > UserSetting::MaxItems) {
        return false;
    }
    for (const Json& element : *it) {
        if (element.is_object()) {
            out.push_back(ItemSetting::FromJson(element));
        }
    }
    return true;
}

// Enough to recognise the value in a log line.
constexpr size_t MaxShownValue = 40;

// A member that is there but cannot be read, as its name and value.
void NoteUnreadable(const Json& json, std::string_view member,
                    std::vector<std::string>* unreadable) {
    auto it = json.find(std::string(member));
    // ReadList fails on a missing member too, but an absent member just keeps its default and is
    // not worth a note.
    if (!unreadable || it == json.end()) {
        return;
    }
    std::string value = DumpJson(*it);
    if (value.size() > MaxShownValue) {
        value = value.substr(0, MaxShownValue) + "...";
    }
    unreadable->push_back(std::string(member) + " " + value);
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

UserSetting UserSetting::FromJson(const Json& json, std::vector<std::string>* unreadable) {
    UserSetting user;
    // JSON such as `[]` gives a plain new record and adds nothing to *unreadable, which covers
    // members only.
    if (!json.is_object()) {
        return user;
    }
    auto read = [&](auto reader, std::string_view member, auto& out) {
        if (!reader(json, member, out)) {
            NoteUnreadable(json, member, unreadable);
        }
    };
    read(ReadInt, "LevelIndex", user.LevelIndex);
    read(ReadInt, "UILevelIndex", user.UILevelIndex);
    read(ReadInt, "GameCountFromNowOn", user.GameCountFromNowOn);
    read(ReadBool, "IsNewPlayer", user.IsNewPlayer);
    read(ReadInt, "PlayerIdSelected", user.PlayerIdSelected);
    read(ReadList, "PlayerSkinInfo", user.PlayerSkinInfo);
    read(ReadList, "BagSkinInfo", user.BagSkinInfo);
    read(ReadList, "HatSkinInfo", user.HatSkinInfo);
    read(ReadList, "WeaponSkinInfo", user.WeaponSkinInfo);
    read(ReadInt, "ShoppingBagIdSelected", user.ShoppingBagIdSelected);
    read(ReadInt, "ShoppingHatIdSelected", user.ShoppingHatIdSelected);
    read(ReadInt, "ShoppingWeaponIdSelected", user.ShoppingWeaponIdSelected);
    read(ReadInt, "Diamond", user.Diamond);
    // A negative number is still a readable int, so it gets no note: a stored -5 becomes 0 here.
    user.Diamond = std::max(user.Diamond, 0);
    return user;
}

}  // namespace Zandrel
