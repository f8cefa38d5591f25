#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemSetting.h"
#include "data/UserSetting.h"

namespace Zandrel {

class DRShopBag;
class DRShopHat;
class DRShopSkin;
class DRShopWeapon;

// Owns the user record: level progress, gold, shop items and selections. The record lives in
// the settings store as JSON text under "Setting.User"; the game loop writes the store to disk.
// Init must run (main procedure entry) before any other operation.
class UserComponent {
public:
    // Loads the stored record; a stored level, character, hat or weapon that the tables lack is
    // replaced, with a warning, by one they have.
    void Init();
    // The stored record, a fresh copy each call; a new record when none is stored. A stored
    // text that is unreadable, or has values that are, is copied aside with a warning first.
    UserSetting GetUser();
    UserSetting& Data() { return userSetting; }
    // Hands the live record to the settings store; with msg, fires UserDataChangedEvent.
    void Save(bool msg);
    void SendChangedEvent();
    void Cached();
    // Starts over with a new record, stored at once; fires no event.
    void Clear();
    bool IsNewPlayer() const { return userSetting.IsNewPlayer; }
    void SetOldPlayer();

    // Number of Level rows, set by Init.
    int MaxLevel = 0;
    void InitLevelList();
    int GetLevelIndexForGame(int uiLevel) const;
    int GetNextLevelIndexForGame() const { return userSetting.LevelIndex + 1; }
    int GetLevelIndexForUI() const { return userSetting.UILevelIndex; }
    // Past the last level, draws the replay order: 2..MaxLevel-1 shuffled, then MaxLevel.
    void AddLevel(int index);

    int GetDiamond() const { return userSetting.Diamond; }
    // Clamps at 0 and at the int maximum and fires UserDataChangedEvent, but does not save:
    // callers paying out a purchase or a rewarded video call Save(true) right after, so a kill
    // cannot lose it.
    void AddDiamond(int count);
    // False, and nothing changes, when the balance is too small.
    bool UseDiamond(int count);

    // Read gives the stored id (0 when none was chosen); OrDefault maps 0 to the kind's default
    // id; Set stores and saves an id that differs from OrDefault and tells whether it did.
    int GetPlayerIdSelected() const { return userSetting.PlayerIdSelected; }
    int GetPlayerIdSelectedOrDefault() const;
    bool SetPlayerIdSelect(int id);
    int GetSelectedShoppingBagId() const { return userSetting.ShoppingBagIdSelected; }
    int GetSelectedShoppingBagIdOrDefault() const;
    bool SetBagIdSelect(int id);
    int GetSelectedShoppingHatId() const { return userSetting.ShoppingHatIdSelected; }
    int GetSelectedShoppingHatIdOrDefault() const;
    bool SetHatIdSelect(int id);
    int GetSelectedShoppingWeaponId() const { return userSetting.ShoppingWeaponIdSelected; }
    int GetSelectedShoppingWeaponIdOrDefault() const;
    bool SetWeaponIdSelect(int id);

    // A shop row's initial entry.
    static ItemSetting GetItemSettingNormal(const DRShopSkin& row);
    static ItemSetting GetItemSettingNormal(const DRShopBag& row);
    static ItemSetting GetItemSettingNormal(const DRShopHat& row);
    static ItemSetting GetItemSettingNormal(const DRShopWeapon& row);

    // Upsert by Id into the live list (Id 0 always appends), then Save(true).
    void SetPlayerSkinInfoItem(const ItemSetting& entry);
    void SetBagSkinInfoItem(const ItemSetting& entry);
    void SetHatSkinInfoItem(const ItemSetting& entry);
    void SetWeaponSkinInfoItem(const ItemSetting& entry);

    // Reading gives the stored copy's list, not the live one; setting replaces the live list
    // and saves.
    std::vector<ItemSetting> PlayerSkinInfo() { return GetUser().PlayerSkinInfo; }
    void SetPlayerSkinInfo(std::vector<ItemSetting> list);
    std::vector<ItemSetting> BagSkinInfo() { return GetUser().BagSkinInfo; }
    void SetBagSkinInfo(std::vector<ItemSetting> list);
    std::vector<ItemSetting> HatSkinInfo() { return GetUser().HatSkinInfo; }
    void SetHatSkinInfo(std::vector<ItemSetting> list);
    std::vector<ItemSetting> WeaponSkinInfo() { return GetUser().WeaponSkinInfo; }
    void SetWeaponSkinInfo(std::vector<ItemSetting> list);

    // Seed a kind's list from its shop table when the row count differs from the stored list.
    void InitPlayerSkinInfo();
    void InitBagSkinInfo();
    void InitHatSkinInfo();
    void InitWeaponSkinInfo();
    void InitShopSkinInfo();

private:
    using ItemList = std::vector<ItemSetting> UserSetting::*;

    bool SetSelected(int UserSetting::*field, int defaultId, int id);
    void KeepLevelInTable();
    void KeepShownLevelAtThePlayedOne();
    template <class Row>
    void KeepSelectionInTable(int UserSetting::*field, const char* kind);
    void DrawReplayLevel();
    void ChangeDiamond(int64_t amount);
    void KeepAsideOnce(const std::string& text, const std::string& problem, const char* outcome);
    void Upsert(ItemList list, const ItemSetting& entry);
    void ReplaceList(ItemList list, std::vector<ItemSetting> entries);
    void Seed(ItemList list, const std::vector<ItemSetting>& tableEntries);

    UserSetting userSetting;
    // Levels still to draw after the last level; never stored, so each app start begins a
    // new cycle.
    std::vector<int> m_LevelList;
    // The unreadable stored text last copied aside, so repeated reads make one backup.
    std::string m_keptAsideText;
};

}  // namespace Zandrel
