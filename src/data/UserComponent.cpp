/*
 * Keeps the player's record in memory and stores it as one JSON text under a single settings key.
 * Init loads the record, fits its levels and selections to the loaded tables, and seeds the hat
 * and weapon lists, so the tables must be loaded first. Later changes go to userSetting; most of
 * them then call Save, which stores the whole record and can fire the change event, while diamond
 * changes only fire it. Once the shown level passes the last table level, the played levels come
 * from a shuffled list that is refilled when empty.
 */
#include "data/UserComponent.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "core/GameEntry.h"
#include "data/DRPlayer.h"
#include "data/DRShopBag.h"
#include "data/DRShopHat.h"
#include "data/DRShopSkin.h"
#include "data/DRShopWeapon.h"
#include "data/DataTableHelper.h"
#include "data/DefaultIds.h"
#include "data/UserEvents.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/FileUtility.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/Random.h"
#include "platform/framework/SettingStore.h"

namespace Zandrel {

namespace fs = std::filesystem;

namespace {

// Names both the setting and the start of the backup file's name.
constexpr const char* UserKey = "Setting.User";
constexpr int DefaultBagId = 2000;

// In 64 bits, so a sum near the int limits saturates instead of wrapping to the far end.
int ClampedSum(int64_t value, int64_t amount, int64_t lowest) {
    // For example, 2147483000 + 1000 gives 2147483647, and a balance of 50 - 80 with lowest 0
    // gives 0.
    return static_cast<int>(
        std::clamp<int64_t>(value + amount, lowest, std::numeric_limits<int>::max()));
}

// A stored id of 0 means nothing was chosen yet.
int OrDefault(int id, int defaultId) {
    return id == 0 ? defaultId : id;
}

// The table's type decides the starting state: 2 and 3 begin locked at progress 0, 1 is owned at
// 100. Another type keeps the new entry's Default and None, with just Id and Cost set.
ItemSetting EntryFromShopRow(int id, int unLockType, int unLockValue) {
    ItemSetting entry;
    entry.Id = id;
    entry.Cost = unLockValue;
    if (unLockType == 2 || unLockType == 3) {
        entry.UnlockType = static_cast<UnlockType>(unLockType);
        entry.UnlockStatue = UnlockStatue::Lock;
        entry.UnlockProgress = 0;
    } else if (unLockType == 1) {
        entry.UnlockType = UnlockType::Default;
        entry.UnlockStatue = UnlockStatue::Unlock;
        entry.UnlockProgress = 100;
    }
    return entry;
}

// Empty when the table is not loaded, which Seed takes as nothing to do.
template <typename Row>
std::vector<ItemSetting> TableEntries() {
    std::vector<ItemSetting> entries;
    if (const DataTable<Row>* table = GameEntry::DataTable().GetDataTable<Row>()) {
        for (const auto& row : table->GetAllDataRows()) {
            entries.push_back(UserComponent::GetItemSettingNormal(*row));
        }
    }
    return entries;
}

// "Setting.User.unreadable-<time>" beside the settings file.
fs::path FreeBackupName() {
    // A settings file given as a bare name has no parent path, so the copy then goes to the
    // current directory.
    const fs::path& settings = GameEntry::Setting().File();
    fs::path directory = settings.has_parent_path() ? settings.parent_path() : fs::path(".");
    return FreeSiblingName(directory / UserKey, ".unreadable-" + UtcTimestamp());
}

// The next save replaces the stored text, so a copy is the only way to keep what was there.
void KeepAside(const std::string& text, const std::string& problem, const char* outcome) {
    fs::path backup = FreeBackupName();
    std::string error;
    if (!ReplaceFile(backup, text, error)) {
        Log::Error("{0} {1} and could not be copied to {2} ({3}); {4}", UserKey, problem,
                   backup.string(), error, outcome);
        return;
    }
    Log::Warning("{0} {1}; kept it in {2} and {3}", UserKey, problem, backup.string(), outcome);
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : ", ") + part;
    }
    return joined;
}

}  // namespace

// The order matters: MaxLevel must be known before the replay list is filled, the list must be
// there before a level outside the table is redrawn, and the played level must be settled before
// the shown one is compared with it. The repairs change memory only and reach the store with the
// next Save.
void UserComponent::Init() {
    userSetting = GetUser();
    MaxLevel = DataTableHelper::GetLevelCount();
    InitLevelList();
    KeepLevelInTable();
    KeepShownLevelAtThePlayedOne();
    KeepSelectionInTable<DRPlayer>(&UserSetting::PlayerIdSelected, "character");
    KeepSelectionInTable<DRShopHat>(&UserSetting::ShoppingHatIdSelected, "hat");
    KeepSelectionInTable<DRShopWeapon>(&UserSetting::ShoppingWeaponIdSelected, "weapon");
    InitHatSkinInfo();
    InitWeaponSkinInfo();
}

UserSetting UserComponent::GetUser() {
    SettingStore& store = GameEntry::Setting();
    // No stored record is the normal first start, so it gives a new record without a warning.
    if (!store.HasSetting(UserKey)) {
        return {};
    }
    std::string text = store.GetString(UserKey, "");
    std::string error;
    std::optional<Json> json = ParseJson(text, &error);
    // Text can be valid JSON and still be no record, such as a bare number or an array; error is
    // empty of use then, so the message names the cause itself.
    if (!json || !json->is_object()) {
        KeepAsideOnce(text, Format("is unreadable ({0})", json ? "not a JSON object" : error),
                      "started a new record");
        return {};
    }
    std::vector<std::string> unreadable;
    UserSetting user = UserSetting::FromJson(*json, &unreadable);
    // The record is still used when some values fail; the copy keeps the original text of those
    // values.
    if (!unreadable.empty()) {
        KeepAsideOnce(text, Format("has values that cannot be read ({0})", Joined(unreadable)),
                      "reset them to their new-record values");
    }
    return user;
}

// GetUser runs many times at start-up; one copy and one warning per stored text are enough.
void UserComponent::KeepAsideOnce(const std::string& text, const std::string& problem,
                                  const char* outcome) {
    if (text != m_keptAsideText) {
        KeepAside(text, problem, outcome);
        m_keptAsideText = text;
    }
}

// Stores first and fires after, so a listener that reads the stored record already finds the
// change. With msg false the store is updated silently.
void UserComponent::Save(bool msg) {
    GameEntry::Setting().SetString(UserKey, DumpJson(userSetting.ToJson()));
    if (msg) {
        SendChangedEvent();
    }
}

void UserComponent::SendChangedEvent() {
    GameEntry::Event().Fire<UserDataChangedEvent>(this);
}

// Announces the record as it stands in memory, without storing it.
void UserComponent::Cached() {
    SendChangedEvent();
}

// Resets the record alone: MaxLevel and the rest of the current replay cycle stay, and no event is
// fired.
void UserComponent::Clear() {
    userSetting = UserSetting{};
    Save(false);
}

void UserComponent::SetOldPlayer() {
    userSetting.IsNewPlayer = false;
    Save(true);
}

// Fills the list only when it is empty, so a running cycle is not disturbed. Level 1 is left out
// of replays: with MaxLevel 5 the list is 2, 3, 4, 5.
void UserComponent::InitLevelList() {
    if (!m_LevelList.empty() || MaxLevel < 2) {
        return;
    }
    for (int level = 2; level <= MaxLevel; ++level) {
        m_LevelList.push_back(level);
    }
}

// The argument plays no part: the stored level is the one to play, and it differs from the shown
// one during replays.
int UserComponent::GetLevelIndexForGame(int /*uiLevel*/) const {
    return userSetting.LevelIndex;
}

// With MaxLevel 10, going from shown level 9 by 1 moves both levels on; going from 10 by 1 shows
// 11 and draws the played level from the replay list.
void UserComponent::AddLevel(int index) {
    userSetting.UILevelIndex =
        ClampedSum(userSetting.UILevelIndex, index, std::numeric_limits<int>::min());
    if (userSetting.UILevelIndex <= MaxLevel) {
        // Stays within the table as long as the played level is not above the shown one, which
        // Init sees to.
        userSetting.LevelIndex += index;
    } else {
        DrawReplayLevel();
    }
    Save(true);
}

// An edited file or a data update that drops levels must not lock the player out: a stored
// level outside the table (whose ids are 1..MaxLevel) becomes the one the cycle gives there.
void UserComponent::KeepLevelInTable() {
    int stored = userSetting.LevelIndex;
    // With no levels loaded there is nothing to compare with, so the stored level is left alone.
    // With 10 levels, a stored -3 becomes 1 and a stored 14 is replaced by a draw.
    if (MaxLevel == 0 || (stored >= 1 && stored <= MaxLevel)) {
        return;
    }
    if (stored < 1) {
        userSetting.LevelIndex = 1;
    } else {
        DrawReplayLevel();
    }
    Log::Warning("{0}: level {1} is not in the Level table (1 to {2}); playing level {3}", UserKey,
                 stored, MaxLevel, userSetting.LevelIndex);
}

// Winning adds to both levels alike, so a shown level below the played one would carry the
// played one past the table.
void UserComponent::KeepShownLevelAtThePlayedOne() {
    int shown = userSetting.UILevelIndex;
    // A shown level above the played one is normal during replays. The other way round, with 10
    // levels, shown 8 and played 10, a win would show 9 and so add to the played level too, giving
    // 11.
    if (shown >= userSetting.LevelIndex) {
        return;
    }
    userSetting.UILevelIndex = userSetting.LevelIndex;
    Log::Warning("{0}: shown level {1} is below level {2}, which is played; showing {2}", UserKey,
                 shown, userSetting.LevelIndex);
}

// A selection the table lacks goes back to the new record's, which the game always has.
template <class Row>
void UserComponent::KeepSelectionInTable(int UserSetting::*field, const char* kind) {
    int stored = userSetting.*field;
    int fresh = UserSetting{}.*field;
    const DataTable<Row>* table = GameEntry::DataTable().GetDataTable<Row>();
    // 0 needs no check because the getters turn it into the default, and without the table nothing
    // can be judged, so the selection stays.
    if (stored == 0 || stored == fresh || !table || table->HasDataRow(stored)) {
        return;
    }
    userSetting.*field = fresh;
    Log::Warning("{0}: {1} {2} is not in the {3} table; using the default {1}", UserKey, kind,
                 stored, table->Name());
}

// The last element is never drawn while others remain, so MaxLevel closes each cycle.
void UserComponent::DrawReplayLevel() {
    // The previous draw may have taken the last level; this starts the next cycle.
    InitLevelList();
    if (m_LevelList.empty()) {
        Log::Error("No level to replay: the Level table has {0} rows, at least 2 are needed",
                   MaxLevel);
        return;
    }
    int count = static_cast<int>(m_LevelList.size());
    // The upper bound is not drawn: for 2, 3, 4, 5 the index is 0 to 2, so 5 has to wait. With one
    // level left the range is 0 to 0 and that level is taken. As a refilled list of two or more
    // cannot begin with MaxLevel either, no level comes twice in a row between cycles.
    int k = Random::Shared().Range(0, count - 1);
    userSetting.LevelIndex = m_LevelList[k];
    m_LevelList.erase(m_LevelList.begin() + k);
}

void UserComponent::AddDiamond(int count) {
    ChangeDiamond(count);
}

bool UserComponent::UseDiamond(int count) {
    // Widened before the sign changes, since the lowest int has no positive counterpart in int.
    int64_t amount = -int64_t{count};
    // Refuses the whole purchase when the balance is too small: 50 diamonds and a count of 80 give
    // false, with no change and no event.
    if (userSetting.Diamond + amount < 0) {
        return false;
    }
    ChangeDiamond(amount);
    return true;
}

// Updates the balance in memory and tells listeners; it is stored when something next calls Save.
void UserComponent::ChangeDiamond(int64_t amount) {
    userSetting.Diamond = ClampedSum(userSetting.Diamond, amount, 0);
    SendChangedEvent();
}

int UserComponent::GetPlayerIdSelectedOrDefault() const {
    return OrDefault(userSetting.PlayerIdSelected, DefaultPlayerId);
}

bool UserComponent::SetPlayerIdSelect(int id) {
    return SetSelected(&UserSetting::PlayerIdSelected, DefaultPlayerId, id);
}

int UserComponent::GetSelectedShoppingBagIdOrDefault() const {
    return OrDefault(userSetting.ShoppingBagIdSelected, DefaultBagId);
}

bool UserComponent::SetBagIdSelect(int id) {
    return SetSelected(&UserSetting::ShoppingBagIdSelected, DefaultBagId, id);
}

int UserComponent::GetSelectedShoppingHatIdOrDefault() const {
    return OrDefault(userSetting.ShoppingHatIdSelected, DefaultHatId);
}

bool UserComponent::SetHatIdSelect(int id) {
    return SetSelected(&UserSetting::ShoppingHatIdSelected, DefaultHatId, id);
}

int UserComponent::GetSelectedShoppingWeaponIdOrDefault() const {
    return OrDefault(userSetting.ShoppingWeaponIdSelected, DefaultWeaponId);
}

bool UserComponent::SetWeaponIdSelect(int id) {
    return SetSelected(&UserSetting::ShoppingWeaponIdSelected, DefaultWeaponId, id);
}

// Compares with the selection in effect, not the raw field: with the hat field at 0, choosing 5001
// returns false and stores nothing. The id is not checked against a table here.
bool UserComponent::SetSelected(int UserSetting::*field, int defaultId, int id) {
    if (id == OrDefault(userSetting.*field, defaultId)) {
        return false;
    }
    userSetting.*field = id;
    Save(true);
    return true;
}

// One overload for each shop row type, which lets TableEntries handle the four tables with the
// same code.
ItemSetting UserComponent::GetItemSettingNormal(const DRShopSkin& row) {
    return EntryFromShopRow(row.Id(), row.UnLockType, row.UnLockValue);
}

ItemSetting UserComponent::GetItemSettingNormal(const DRShopBag& row) {
    return EntryFromShopRow(row.Id(), row.UnLockType, row.UnLockValue);
}

ItemSetting UserComponent::GetItemSettingNormal(const DRShopHat& row) {
    return EntryFromShopRow(row.Id(), row.UnLockType, row.UnLockValue);
}

ItemSetting UserComponent::GetItemSettingNormal(const DRShopWeapon& row) {
    return EntryFromShopRow(row.Id(), row.UnLockType, row.UnLockValue);
}

void UserComponent::SetPlayerSkinInfoItem(const ItemSetting& entry) {
    Upsert(&UserSetting::PlayerSkinInfo, entry);
}

void UserComponent::SetBagSkinInfoItem(const ItemSetting& entry) {
    Upsert(&UserSetting::BagSkinInfo, entry);
}

void UserComponent::SetHatSkinInfoItem(const ItemSetting& entry) {
    Upsert(&UserSetting::HatSkinInfo, entry);
}

void UserComponent::SetWeaponSkinInfoItem(const ItemSetting& entry) {
    Upsert(&UserSetting::WeaponSkinInfo, entry);
}

// The list setters replace everything, so entries absent from the new list are gone from the
// record; the item setters above touch one entry.
void UserComponent::SetPlayerSkinInfo(std::vector<ItemSetting> list) {
    ReplaceList(&UserSetting::PlayerSkinInfo, std::move(list));
}

void UserComponent::SetBagSkinInfo(std::vector<ItemSetting> list) {
    ReplaceList(&UserSetting::BagSkinInfo, std::move(list));
}

void UserComponent::SetHatSkinInfo(std::vector<ItemSetting> list) {
    ReplaceList(&UserSetting::HatSkinInfo, std::move(list));
}

void UserComponent::SetWeaponSkinInfo(std::vector<ItemSetting> list) {
    ReplaceList(&UserSetting::WeaponSkinInfo, std::move(list));
}

// Init does not call this or the bag version; it seeds hats and weapons only.
void UserComponent::InitPlayerSkinInfo() {
    Seed(&UserSetting::PlayerSkinInfo, TableEntries<DRShopSkin>());
}

void UserComponent::InitBagSkinInfo() {
    Seed(&UserSetting::BagSkinInfo, TableEntries<DRShopBag>());
}

void UserComponent::InitHatSkinInfo() {
    Seed(&UserSetting::HatSkinInfo, TableEntries<DRShopHat>());
}

void UserComponent::InitWeaponSkinInfo() {
    Seed(&UserSetting::WeaponSkinInfo, TableEntries<DRShopWeapon>());
}

void UserComponent::InitShopSkinInfo() {
    InitHatSkinInfo();
    InitWeaponSkinInfo();
}

void UserComponent::Upsert(ItemList list, const ItemSetting& entry) {
    std::vector<ItemSetting>& items = userSetting.*list;
    auto known = std::find_if(items.begin(), items.end(),
                              [&](const ItemSetting& item) { return item.Id == entry.Id; });
    // An Id of 0 marks no particular item, so such an entry is appended and never overwrites
    // another.
    if (known != items.end() && known->Id != 0) {
        *known = entry;
    } else {
        items.push_back(entry);
    }
    Save(true);
}

void UserComponent::ReplaceList(ItemList list, std::vector<ItemSetting> entries) {
    userSetting.*list = std::move(entries);
    Save(true);
}

// A new data version re-applies every row, but a known item keeps its unlock state and
// progress, so nothing bought is lost; price and kind follow the table, and an item the table
// now gives from the start becomes owned.
void UserComponent::Seed(ItemList list, const std::vector<ItemSetting>& tableEntries) {
    // Compares with the stored record, not the one in memory. As many stored entries as table rows
    // counts as seeded: 6 and 6 return here, while 6 stored and 8 rows merge all 8.
    if (tableEntries.empty() || (GetUser().*list).size() == tableEntries.size()) {
        return;
    }
    // Taken by value because the entry is adjusted below before it is stored.
    for (ItemSetting entry : tableEntries) {
        const std::vector<ItemSetting>& items = userSetting.*list;
        auto known = std::find_if(items.begin(), items.end(), [&](const ItemSetting& item) {
            return item.Id == entry.Id && item.Id != 0;
        });
        // A bought hat at Unlock and 100 whose row says gold at 300 ends as Cost 300, still Unlock
        // and 100. A row of type 1 skips this and brings its own Unlock and 100.
        if (known != items.end() && entry.UnlockStatue != UnlockStatue::Unlock) {
            entry.UnlockStatue = known->UnlockStatue;
            entry.UnlockProgress = known->UnlockProgress;
        }
        // Each entry is saved and announced on its own, so 8 rows mean 8 saves and 8 events. The
        // push inside may move the vector's elements, so known must not be used after this call.
        Upsert(list, entry);
    }
}

}  // namespace Zandrel
