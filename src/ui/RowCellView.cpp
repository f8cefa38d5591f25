/*
 * Shows one shop item in a cell that can be given new data again and again, and previews and saves
 * the item when it is chosen. SetData binds the cell to a CellData and listens to its selected
 * flag; a tap only reports the cell through the selected delegate. The panel, the preview and the
 * saving follow when the data reports the change. What differs between players, bags, hats and
 * weapons sits in one table of paths and member pointers, so the other methods share their code.
 */
#include "ui/RowCellView.h"

#include <utility>

#include "bridge/NativeComponent.h"
#include "core/GameEntry.h"
#include "data/DRPlayer.h"
#include "data/SoundExtension.h"
#include "data/UserComponent.h"
#include "data/UserEvents.h"
#include "items/CurrentPlayer.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/ui/UIImage.h"
#include "player/MyPlayerEntity.h"
#include "ui/CellData.h"
#include "ui/CommonButton.h"
#include "ui/UIExtension.h"

namespace Zandrel {

namespace {

constexpr int ButtonClickSound = 1018;
constexpr int64_t CellTapVibration = 50;

// How the cells of one kind show, preview and save their items.
struct ItemKind {
    // {0} is the item's id.
    const char* IconPath;
    // Lock and unlock panels, and for hats a black icon while locked.
    bool ShowsLock;
    bool TintsLocked;
    int (UserComponent::*SelectedIdOrDefault)() const;
    bool (PlayerSkinNodes::*Preview)(int id);
    bool (UserComponent::*SaveSelection)(int id);
    void (UserComponent::*StoreEntry)(const ItemSetting& entry);
};

// Gives the table entry for a page type. The entries are static, so the reference stays valid; a
// value outside the enum gets the hat entry.
const ItemKind& KindOf(PageType type) {
    static const ItemKind Player{"shop/Skin/{0}",
                                 false,
                                 false,
                                 &UserComponent::GetPlayerIdSelectedOrDefault,
                                 &PlayerSkinNodes::SetShopSelectId,
                                 &UserComponent::SetPlayerIdSelect,
                                 &UserComponent::SetPlayerSkinInfoItem};
    static const ItemKind Bag{"shop/Bag/{0}",
                              false,
                              false,
                              &UserComponent::GetSelectedShoppingBagIdOrDefault,
                              &PlayerSkinNodes::SetBagSelectId,
                              &UserComponent::SetBagIdSelect,
                              &UserComponent::SetBagSkinInfoItem};
    static const ItemKind Hat{"shop/hat/{0}",
                              true,
                              true,
                              &UserComponent::GetSelectedShoppingHatIdOrDefault,
                              &PlayerSkinNodes::SetHatSelectId,
                              &UserComponent::SetHatIdSelect,
                              &UserComponent::SetHatSkinInfoItem};
    static const ItemKind Weapon{"shop/weapon/{0}",
                                 true,
                                 false,
                                 &UserComponent::GetSelectedShoppingWeaponIdOrDefault,
                                 &PlayerSkinNodes::SetWeaponSelectId,
                                 &UserComponent::SetWeaponIdSelect,
                                 &UserComponent::SetWeaponSkinInfoItem};
    switch (type) {
        case PageType::Player:
            return Player;
        case PageType::Bag:
            return Bag;
        case PageType::Weapon:
            return Weapon;
        case PageType::Hat:
            break;
    }
    return Hat;
}

// Does nothing for a part that the layout lacks or that has been destroyed.
void SetShown(const ObjectRef<GameObject>& part, bool shown) {
    if (GameObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

}  // namespace

// Finds the parts by name below the cell. A missing one is only logged, and the cell works on
// without it.
void RowCellView::Awake() {
    GameObject* cell = gameObject();
    auto part = [cell](const char* name) -> GameObject* {
        GameObject* found = FindChildByChild(cell, name);
        if (found == nullptr) {
            Log::Warning("The shop cell '{0}' has no part '{1}'.", cell->Name(), name);
        }
        return found;
    };
    container = part("container");
    selectionPanel = part("selectionPanel");
    lockPanel = part("lockPanel");
    lockImg = part("lockImg");
    unlockPanel = part("unlockPanel");
    m_SkinImage = part("SkinImage");
    CommonButton* button = cell->GetComponent<CommonButton>();
    commonButton = button ? button : cell->AddComponent<CommonButton>();
    if (CommonButton* added = commonButton.Get()) {
        added->OnClick().push_back([this] { OnClick(); });
    }
}

// The data is shared and may outlive the cell, so its listener, which captures this, has to go.
void RowCellView::OnDestroy() {
    Detach();
}

// Every tap vibrates and clicks, but only an unlocked item goes on to be selected.
void RowCellView::OnClick() {
    GameEntry::Native().Vibrate(CellTapVibration);
    SoundExtension::PlaySound(ButtonClickSound);
    if (_data && _data->itemData.UnlockStatue == UnlockStatue::Unlock) {
        OnSelected();
    }
}

void RowCellView::SetData(int dataIndex, std::shared_ptr<CellData> data,
                          SelectedDelegate selected) {
    // Stored first, because the refresh at the end may already call it through OnSelected.
    this->selected = std::move(selected);
    SetShown(container, data != nullptr);
    // Must run while _data still holds the old item; afterwards the old data would keep a listener
    // to this cell.
    Detach();
    DataIndex = dataIndex;
    _data = std::move(data);
    if (!_data) {
        return;
    }
    _data->AddSelectedChanged(this, [this](bool value) { SelectedChanged(value); });
    // Brings the cell in line with the current flag at once. If the data is already selected, this
    // also previews and saves the item.
    SelectedChanged(_data->Selected());
    RefreshPageView();
}

void RowCellView::Detach() {
    if (_data) {
        _data->RemoveSelectedChanged(this);
    }
}

void RowCellView::RefreshPageView() {
    if (_data) {
        RefreshRowCell();
    }
}

// Needs _data to be set; RefreshPageView checks that.
void RowCellView::RefreshRowCell() {
    const ItemKind& kind = KindOf(_data->pageType);
    const int id = _data->itemData.Id;
    ShowLock();
    // The id fills the path: bag 3 loads "shop/Bag/3".
    UIExtension::SetImageSprite(Format(kind.IconPath, id), m_SkinImage.Get(), true);
    // The item in use is put on the player and reported as selected without a tap, so filling a
    // cell can call the delegate.
    if ((GameEntry::User().*kind.SelectedIdOrDefault)() == id) {
        Preview();
        OnSelected();
    }
}

// Player and bag cells return early and leave the lock parts and the icon's colour as they are.
void RowCellView::ShowLock() {
    const ItemKind& kind = KindOf(_data->pageType);
    if (!kind.ShowsLock) {
        return;
    }
    const bool locked = _data->itemData.UnlockStatue == UnlockStatue::Lock;
    SetShown(lockPanel, locked);
    SetShown(lockImg, locked);
    SetShown(unlockPanel, _data->itemData.UnlockStatue == UnlockStatue::Unlock);
    // A recycled cell may still carry the black of a locked hat.
    GameObject* icon = m_SkinImage.Get();
    if (UIImage* image = icon ? icon->GetComponent<UIImage>() : nullptr) {
        // A locked hat turns black, while a locked weapon keeps its colours; white leaves the
        // sprite untinted.
        image->Color = locked && kind.TintsLocked ? Color{0, 0, 0, 1} : Color::White();
    }
}

// Puts the item on the current player's model without saving it; without a player nothing happens.
void RowCellView::Preview() const {
    if (MyPlayerEntity* player = CurrentPlayer()) {
        (player->Skin().*KindOf(_data->pageType).Preview)(_data->itemData.Id);
    }
}

// Previews the item in any state but saves it as the choice only when it is unlocked. Player items
// also fire an event with their cost, locked or not. Callers must have checked _data.
void RowCellView::SaveData() {
    Preview();
    const ItemSetting& item = _data->itemData;
    if (_data->pageType == PageType::Player) {
        GameEntry::Event().Fire<UnlockGoldRefreshEvent>(this, item.Cost);
    }
    if (item.UnlockStatue == UnlockStatue::Unlock) {
        (GameEntry::User().*KindOf(_data->pageType).SaveSelection)(item.Id);
    }
}

void RowCellView::UnlockSkin() {
    if (!_data) {
        return;
    }
    // Changed first, since both the stored entry and the check in SaveData read this status.
    _data->itemData.UnlockStatue = UnlockStatue::Unlock;
    (GameEntry::User().*KindOf(_data->pageType).StoreEntry)(_data->itemData);
    OnSelected();
    SaveData();
    // Comes last, so that the lock parts show the new status and the comparison with the saved id
    // sees the new choice.
    RefreshPageView();
}

// Only reports the cell; it does not touch the panel or save. A player item without a row in the
// player table gets a toast instead, and the delegate is not called.
void RowCellView::OnSelected() {
    if (_data && _data->pageType == PageType::Player) {
        const DataTable<DRPlayer>* players = GameEntry::DataTable().GetDataTable<DRPlayer>();
        if (!players || !players->HasDataRow(_data->itemData.Id)) {
            GameEntry::Native().ShowToast(UIExtension::LocalText("wait_Unlock"),
                                          NativeComponent::LongToast);
            return;
        }
    }
    if (selected) {
        selected(this);
    }
}

// Runs when the data's flag changes and once from SetData. Losing the selection only hides the
// panel; nothing saved is undone.
void RowCellView::SelectedChanged(bool isSelected) {
    ShowSelectionPanel(isSelected);
    if (!_data) {
        Log::Warning(" data Miss! ");
        return;
    }
    if (isSelected) {
        SaveData();
    }
}

void RowCellView::ShowSelectionPanel(bool show) {
    SetShown(selectionPanel, show);
}

// Reads the panel's own switch, so a hidden parent does not change the answer; a missing panel
// counts as not shown.
bool RowCellView::SelectionPanelShown() const {
    GameObject* panel = selectionPanel.Get();
    return panel && panel->ActiveSelf();
}

}  // namespace Zandrel
