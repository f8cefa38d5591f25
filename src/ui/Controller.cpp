/*
 * Feeds the shop's paged grid with the items of one kind. Each load method wraps a list of the
 * user record in fresh CellData entries and reloads the scroll view, which then asks back for the
 * page count, the page length and each page. A page hands its cells the shared entries and a
 * callback, through which a chosen cell comes back to CellViewSelected.
 */
#include "ui/Controller.h"

#include <string>

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Log.h"
#include "platform/ui/UIRect.h"
#include "ui/CellData.h"
#include "ui/CellView.h"
#include "ui/RowCellView.h"

namespace Zandrel {

void Controller::Awake() {
    GameObject* object = gameObject();
    m_scroller = object->GetComponent<ScrollListView>();
    Transform* page = object->transform()->Find(PageTemplateName);
    m_pageTemplate = page ? page->gameObject() : nullptr;
    if (!m_scroller || !m_pageTemplate || !m_pageTemplate->GetComponent<CellView>()) {
        Log::Warning(
            "The shop's grid '{0}' needs a scroll list and a child '{1}' with a CellView; "
            "it shows no items.",
            object->Name(), PageTemplateName);
        return;
    }
    // Without a UI rectangle the default CellSize stays.
    if (const UIRect* rect = object->GetComponent<UIRect>()) {
        const Vector2 size = rect->LocalRect().Size();
        CellSize = m_scroller->Direction == ScrollDirection::Horizontal ? size.x : size.y;
    }
    // The source is set before the first load, because the reload in LoadData gets its pages
    // through it.
    m_scroller->SetDataSource(this);
    LoadHatData();
}

void Controller::LoadHatData() {
    LoadData(GameEntry::User().HatSkinInfo(), PageType::Hat);
}

void Controller::LoadWeaponData() {
    LoadData(GameEntry::User().WeaponSkinInfo(), PageType::Weapon);
}

void Controller::LoadSkinData() {
    LoadData(GameEntry::User().PlayerSkinInfo(), PageType::Player);
}

void Controller::LoadBagData() {
    LoadData(GameEntry::User().BagSkinInfo(), PageType::Bag);
}

void Controller::LoadData(const std::vector<ItemSetting>& list, PageType type) {
    // New entries start unselected, so loading a kind, even the one already shown, drops the
    // selection.
    _data.clear();
    for (const ItemSetting& item : list) {
        auto data = std::make_shared<CellData>();
        data->pageType = type;
        data->itemData = item;
        _data.push_back(std::move(data));
    }
    // The page index is kept across kinds; the reload's ResetPage brings it within the new
    // pages before the view slides to it.
    if (ScrollListView* view = m_scroller.Get()) {
        view->ReloadData(0);
    }
}

int Controller::GetNumberOfCells(ScrollListView&) {
    const int count = static_cast<int>(_data.size());
    // Rounds up so that a partly filled last page counts: with 6 per page, 13 items give 18 / 6 =
    // 3 pages, 12 give 17 / 6 = 2, and none give 5 / 6 = 0. The check keeps a zero page size from
    // dividing by zero.
    return numberOfCellsPerRow > 0 ? (count + numberOfCellsPerRow - 1) / numberOfCellsPerRow : 0;
}

float Controller::GetCellViewSize(ScrollListView&, int) {
    return CellSize;
}

GameObject* Controller::GetCellView(ScrollListView& view, int dataIndex, int) {
    GameObject* pageTemplate = m_pageTemplate.Get();
    GameObject* page = pageTemplate ? view.GetCellView(*pageTemplate) : nullptr;
    CellView* cells = page ? page->GetComponent<CellView>() : nullptr;
    if (!cells) {
        return page;
    }
    // Page 2 with 6 items per page starts at item 12 and is named "Cell 12 to 17", even when the
    // list ends sooner.
    const int first = dataIndex * numberOfCellsPerRow;
    page->SetName("Cell " + std::to_string(first) + " to " +
                  std::to_string(first + numberOfCellsPerRow - 1));
    cells->SetData(_data, first, [this](RowCellView* cell) { CellViewSelected(cell); });
    return page;
}

void Controller::CellViewSelected(RowCellView* cell) {
    if (!cell) {
        return;
    }
    // Goes through the whole list, so items on other pages are deselected too. Only entries whose
    // value changes notify their listeners.
    for (size_t i = 0; i < _data.size(); ++i) {
        _data[i]->SetSelected(static_cast<int>(i) == cell->DataIndex);
    }
}

}  // namespace Zandrel
