#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "ui/RowCellView.h"

namespace Zandrel {

class CellData;

// What the shop hands a page's random unlock: the form's way to show its button again.
struct CallBackFunction {
    std::function<void(bool show)> showRandomUnlockBtn;
};

// One page of the shop's grid: the item cells (the RowCellView of each child, in child order)
// and the random unlock's roll over its locked items.
class CellView : public Behaviour {
public:
    // The highlight's steps when more than one item can be won, and their length.
    static constexpr int RollSteps = 10;
    static constexpr float RollStepSeconds = 0.1f;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<CellView>(); }

    // Row i shows the list's entry first + i, or nothing past its end.
    void SetData(const std::vector<std::shared_ptr<CellData>>& list, int first,
                 const SelectedDelegate& selected);
    // Refreshes the rows whose item is selected.
    void RefreshPageView();
    // Whether no row holds an item that is not owned.
    bool IsAllUnLock() const;
    // The rows (0-based, ascending) whose item exists and is not owned.
    std::vector<int> GetCanRandomIndexs() const;
    // Rolls a highlight over the rows that can be won and unlocks one, then calls the
    // callback with true; at once when there is none. The price is the caller's.
    void RandomUnlock(const CallBackFunction& callback);
    // The buttons' buzz and click.
    static void ButtonClickFadeBack();

    const std::vector<ObjectRef<RowCellView>>& Rows() const { return rowCellViews; }

private:
    Routine Roll();
    void TakeRows();

    std::vector<ObjectRef<RowCellView>> rowCellViews;
    bool m_rowsTaken = false;
    std::function<void(bool)> _CalllBackAction;
};

}  // namespace Zandrel
