// Any stored user record text: reading it never throws; what it reads keeps the gold at 0 or
// more and every item's enums in range, and writes back to a record that reads the same.
#include "FuzzSupport.h"
#include "data/UserSetting.h"

using namespace Zandrel;

namespace {

bool InRange(const std::vector<ItemSetting>& items) {
    for (const ItemSetting& item : items) {
        int type = static_cast<int>(item.UnlockType);
        int statue = static_cast<int>(item.UnlockStatue);
        if (type < 1 || type > 3 || statue < 1 || statue > 3) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<Json> json = ParseJson(Fuzz::AsText(data, size));
    if (!json) {
        return 0;
    }
    UserSetting user = UserSetting::FromJson(*json);
    if (!json->is_object()) {
        FUZZ_CHECK(user == UserSetting{});
        return 0;
    }
    FUZZ_CHECK(user.Diamond >= 0);
    FUZZ_CHECK(InRange(user.PlayerSkinInfo) && InRange(user.BagSkinInfo) &&
               InRange(user.HatSkinInfo) && InRange(user.WeaponSkinInfo));

    std::optional<Json> stored = ParseJson(DumpJson(user.ToJson()));
    FUZZ_CHECK(stored.has_value());
    FUZZ_CHECK(UserSetting::FromJson(*stored) == user);
    return 0;
}
