/*
 * Fills one page of the shop's grid and runs the random unlock over it. SetData pairs each row
 * cell with a list entry, and the rows whose entry is not yet owned become the candidates of the
 * roll. RandomUnlock keeps the callback in a member, because the roll goes on as a coroutine long
 * after the call has returned.
 */
#include "ui/CellView.h"

#include "bridge/NativeComponent.h"
#include "core/GameEntry.h"
#include "core/MathUtil.h"
#include "data/SoundExtension.h"
#include "platform/engine/GameObject.h"
#include "ui/CellData.h"

namespace Zandrel {

namespace {

constexpr int ButtonClickSound = 1018;

}  // namespace

// Runs on the first SetData only, so children added later are not picked up. A child without a
// RowCellView leaves no gap in the row numbers.
void CellView::TakeRows() {
    if (m_rowsTaken) {
        return;
    }
    m_rowsTaken = true;
    Transform* page = transform();
    for (size_t i = 0; i < page->ChildCount(); ++i) {
        if (auto* row = page->GetChild(i)->gameObject()->GetComponent<RowCellView>()) {
            rowCellViews.emplace_back(row);
        }
    }
}

void CellView::SetData(const std::vector<std::shared_ptr<CellData>>& list, int first,
                       const SelectedDelegate& selected) {
    TakeRows();
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        RowCellView* row = rowCellViews[i].Get();
        if (!row) {
            continue;
        }
        // With first 6, row 2 takes entry 8; if the list has 8 entries (0 to 7), that row gets
        // nullptr and so drops what it showed before.
        const size_t index = static_cast<size_t>(first) + i;
        row->SetData(static_cast<int>(index), index < list.size() ? list[index] : nullptr,
                     selected);
    }
}

void CellView::RefreshPageView() {
    for (const ObjectRef<RowCellView>& ref : rowCellViews) {
        RowCellView* row = ref.Get();
        if (row && row->Data() && row->Data()->Selected()) {
            row->RefreshPageView();
        }
    }
}

// Also true for a page without items, as rows holding nothing are not candidates.
bool CellView::IsAllUnLock() const {
    return GetCanRandomIndexs().empty();
}

std::vector<int> CellView::GetCanRandomIndexs() const {
    std::vector<int> indexes;
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        const RowCellView* row = rowCellViews[i].Get();
        if (row && row->Data() && row->Data()->itemData.UnlockStatue != UnlockStatue::Unlock) {
            indexes.push_back(static_cast<int>(i));
        }
    }
    return indexes;
}

void CellView::RandomUnlock(const CallBackFunction& callback) {
    _CalllBackAction = callback.showRandomUnlockBtn;
    if (GetCanRandomIndexs().empty()) {
        if (_CalllBackAction) {
            _CalllBackAction(true);
        }
        return;
    }
    StartCoroutine(Roll());
}

// The item won is the one after the last highlighted in the shuffled order, so with several
// candidates the last highlight is not the prize.
Routine CellView::Roll() {
    std::vector<int> order = GetCanRandomIndexs();
    Kv::MathUtil::RandomSortArr(order);
    const size_t count = order.size();
    // With 3 candidates the ten steps show order 0, 1, 2, 0 and so on, ending on 0; k is then 1
    // and order[1] wins. A single candidate lights up once, and k wraps back to it.
    const int steps = count == 1 ? 1 : RollSteps;
    size_t k = 0;
    auto highlightOnly = [this](int shown) {
        for (size_t i = 0; i < rowCellViews.size(); ++i) {
            if (RowCellView* row = rowCellViews[i].Get()) {
                row->ShowSelectionPanel(static_cast<int>(i) == shown);
            }
        }
    };
    for (int step = 0; step < steps; ++step) {
        if (k >= count) {
            k = 0;
        }
        highlightOnly(order[k]);
        ++k;
        ButtonClickFadeBack();
        co_await WaitForSeconds(RollStepSeconds);
    }
    // No row has index -1, so this turns off every highlight.
    highlightOnly(-1);
    if (k >= count) {
        k = 0;
    }
    // The row is looked up again after the waits, as it may be gone or empty by now.
    RowCellView* won = rowCellViews[static_cast<size_t>(order[k])].Get();
    if (won && won->Data() &&
        (won->Data()->pageType == PageType::Hat || won->Data()->pageType == PageType::Weapon)) {
        won->UnlockSkin();
    }
    if (_CalllBackAction) {
        _CalllBackAction(true);
    }
}

void CellView::ButtonClickFadeBack() {
    GameEntry::Native().VibrateNormal();
    SoundExtension::PlaySound(ButtonClickSound);
}

}  // namespace Zandrel
