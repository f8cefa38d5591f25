/*
 * Converts a shop item's state to and from JSON, with the enums stored as their numbers. Reading
 * starts from a new entry and overwrites only what it can use.
 */
#include "data/ItemSetting.h"

namespace Zandrel {

namespace {

// Checks the range before the cast, so this fits only enums without gaps: UnlockType accepts 1 to
// 3, and a stored 7 leaves out as it was.
template <typename Enum>
void ReadEnum(const Json& json, std::string_view member, Enum first, Enum last, Enum& out) {
    int value = 0;
    if (ReadInt(json, member, value) && value >= static_cast<int>(first) &&
        value <= static_cast<int>(last)) {
        out = static_cast<Enum>(value);
    }
}

}  // namespace

Json ItemSetting::ToJson() const {
    Json json = Json::object();
    json["Id"] = Id;
    json["UnlockType"] = static_cast<int>(UnlockType);
    json["UnlockStatue"] = static_cast<int>(UnlockStatue);
    json["Cost"] = Cost;
    json["UnlockProgress"] = UnlockProgress;
    return json;
}

ItemSetting ItemSetting::FromJson(const Json& json) {
    ItemSetting item;
    ReadInt(json, "Id", item.Id);
    ReadEnum(json, "UnlockType", Zandrel::UnlockType::Default, Zandrel::UnlockType::VideoUnlock,
             item.UnlockType);
    ReadEnum(json, "UnlockStatue", Zandrel::UnlockStatue::None, Zandrel::UnlockStatue::Unlock,
             item.UnlockStatue);
    ReadInt(json, "Cost", item.Cost);
    ReadInt(json, "UnlockProgress", item.UnlockProgress);
    return item;
}

}  // namespace Zandrel
