/*
 * Keeps one selected index over a list of items and passes each change on to them. A tap reaches
 * SelectIndex through the item, which checks it, stores it, and lets Reload update the items
 * before the listener hears of it.
 */
#include "ui/KvRadioButtonGroup.h"

namespace Zandrel {

void KvRadioButtonGroup::AddItem(std::unique_ptr<KvRadioButtonItem> item) {
    if (!item) {
        return;
    }
    item->Group = this;
    item->index = static_cast<int>(Items.size());
    Items.push_back(std::move(item));
}

void KvRadioButtonGroup::SelectIndex(int index) {
    if (index < 0 || Lock || index >= static_cast<int>(Items.size()) || index == SelectedIndex) {
        return;
    }
    if (BeforeItemSelected && !BeforeItemSelected(index)) {
        return;
    }
    // Stored before Reload, which compares each item's index with it.
    SelectedIndex = index;
    Reload();
    if (OnSelectedItemChanged) {
        OnSelectedItemChanged(index);
    }
}

void KvRadioButtonGroup::Reload() {
    for (const std::unique_ptr<KvRadioButtonItem>& item : Items) {
        if (item->index == SelectedIndex) {
            item->OnSelected();
        } else if (item->State != RadioButtonItemState::UnSelect) {
            item->OnUnSelected();
        }
    }
}

}  // namespace Zandrel
