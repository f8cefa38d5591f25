#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/KvRadioButtonItem.h"

namespace Zandrel {

class Transform;

using OnRadioSelectedChanged = std::function<void(int index)>;
// False refuses the selection.
using BeforeRadioSelected = std::function<bool(int index)>;

// Items of which at most one is selected. Selecting tells the chosen item OnSelected and every
// other item that is not already unselected OnUnSelected, then OnSelectedItemChanged. The group
// owns its items.
class KvRadioButtonGroup {
public:
    explicit KvRadioButtonGroup(Transform* transform) : transform(transform) {}

    // The item joins with the next index.
    void AddItem(std::unique_ptr<KvRadioButtonItem> item);
    // Nothing for an index out of range, the selected one, while Lock is set, or when
    // BeforeItemSelected refuses it.
    void SelectIndex(int index);
    // Shows the selection on every item.
    void Reload();

    OnRadioSelectedChanged OnSelectedItemChanged;
    BeforeRadioSelected BeforeItemSelected;
    int SelectedIndex = -1;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<KvRadioButtonItem>> Items;
    bool Lock = false;
};

}  // namespace Zandrel
