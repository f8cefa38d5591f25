#pragma once

#include <functional>
#include <vector>

#include "data/ItemSetting.h"
#include "ui/PageType.h"

namespace Zandrel {

using SelectedChangedDelegate = std::function<void(bool val)>;

// One item of the shop's grid: its entry of the user record, its kind and whether it is the
// selected one. The cell showing it listens to changes of the selection.
class CellData {
public:
    ItemSetting itemData;
    PageType pageType = PageType::Hat;

    bool Selected() const { return _selected; }
    // A change tells every listener the new value; writing the value it has does nothing.
    void SetSelected(bool selected);

    // One listener per owner: adding again for the same owner replaces it.
    void AddSelectedChanged(const void* owner, SelectedChangedDelegate listener);
    void RemoveSelectedChanged(const void* owner);

private:
    struct Listener {
        const void* Owner;
        SelectedChangedDelegate Call;
    };

    std::vector<Listener> selectedChanged;
    bool _selected = false;
};

}  // namespace Zandrel
