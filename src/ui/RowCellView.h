#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class CellData;
class CommonButton;
class GameObject;
class RowCellView;
class UIImage;

using SelectedDelegate = std::function<void(RowCellView* cell)>;

// One item cell of a shop page. Its parts are children found by name: "container" (shown
// exactly when the cell has an item), "selectionPanel", "lockPanel", "lockImg", "unlockPanel"
// and "SkinImage" (the icon). Tapping an owned item selects it: the character wears it as a
// preview and the choice is saved; tapping a locked one only buzzes and clicks. Selecting a
// locked item (by the saved choice) previews it and saves nothing.
class RowCellView : public Behaviour {
public:
    // Index of the cell's item in the controller's list.
    int DataIndex = 0;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<RowCellView>(); }
    void Awake() override;
    void OnDestroy() override;

    // data may be none past the end of the list.
    void SetData(int dataIndex, std::shared_ptr<CellData> data, SelectedDelegate selected);
    const std::shared_ptr<CellData>& Data() const { return _data; }
    void RefreshPageView();
    // Shows the highlight and, when selected, previews and saves the item.
    void SelectedChanged(bool selected);
    // Asks the controller to select this cell.
    void OnSelected();
    void ShowSelectionPanel(bool show);
    // Owns the item, selects it and saves both.
    void UnlockSkin();

    GameObject* SkinImage() const { return m_SkinImage.Get(); }
    bool SelectionPanelShown() const;

private:
    void OnClick();
    void RefreshRowCell();
    void ShowLock();
    void Preview() const;
    void SaveData();
    void Detach();

    ObjectRef<GameObject> container;
    ObjectRef<GameObject> selectionPanel;
    ObjectRef<GameObject> lockPanel;
    ObjectRef<GameObject> lockImg;
    ObjectRef<GameObject> unlockPanel;
    ObjectRef<GameObject> m_SkinImage;
    ObjectRef<CommonButton> commonButton;
    SelectedDelegate selected;
    std::shared_ptr<CellData> _data;
};

}  // namespace Zandrel
