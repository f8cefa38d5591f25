/*
 * Keeps the selected flag of one grid item and reports its changes to listeners keyed by owner.
 * The flag is stored before the listeners run, so one that reads it back, or sets the same value
 * again, causes no second round.
 */
#include "ui/CellData.h"

#include <algorithm>
#include <utility>

namespace Zandrel {

void CellData::SetSelected(bool selected) {
    if (selected == _selected) {
        return;
    }
    _selected = selected;
    // A copy: a listener may change the list.
    const std::vector<Listener> listeners = selectedChanged;
    for (const Listener& listener : listeners) {
        listener.Call(selected);
    }
}

void CellData::AddSelectedChanged(const void* owner, SelectedChangedDelegate listener) {
    RemoveSelectedChanged(owner);
    selectedChanged.push_back({owner, std::move(listener)});
}

void CellData::RemoveSelectedChanged(const void* owner) {
    std::erase_if(selectedChanged,
                  [owner](const Listener& listener) { return listener.Owner == owner; });
}

}  // namespace Zandrel
