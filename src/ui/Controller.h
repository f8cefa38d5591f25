#pragma once

#include <memory>
#include <vector>

#include "data/ItemSetting.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/ScrollListView.h"
#include "ui/PageType.h"

namespace Zandrel {

class CellData;
class GameObject;
class RowCellView;

// The data source of the shop's paged grid, on its scroll view ("Control"): the items of one
// kind, numberOfCellsPerRow to a page, each page a copy of the view's inactive child "Page"
// (a CellView). It keeps the selection: exactly one item is selected once a cell selects.
class Controller : public Behaviour, public IScrollListDataSource {
public:
    static constexpr const char* PageTemplateName = "Page";

    int numberOfCellsPerRow = 6;
    // A page's length along the scroll axis: the view's own length once it wakes, so a page
    // fills the view.
    float CellSize = 550;

    // Becomes the view's source and shows the hats.
    void Awake() override;

    void LoadHatData();
    void LoadWeaponData();
    void LoadSkinData();
    void LoadBagData();

    int GetNumberOfCells(ScrollListView& view) override;
    float GetCellViewSize(ScrollListView& view, int dataIndex) override;
    GameObject* GetCellView(ScrollListView& view, int dataIndex, int cellIndex) override;
    // Selects the cell's item and no other.
    void CellViewSelected(RowCellView* cell);

    ScrollListView* scroller() const { return m_scroller.Get(); }
    const std::vector<std::shared_ptr<CellData>>& Data() const { return _data; }

private:
    void LoadData(const std::vector<ItemSetting>& list, PageType type);

    std::vector<std::shared_ptr<CellData>> _data;
    ObjectRef<ScrollListView> m_scroller;
    ObjectRef<GameObject> m_pageTemplate;
};

}  // namespace Zandrel
