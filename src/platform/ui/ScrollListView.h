#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerEvents.h"

namespace Zandrel {

class GameObject;
class ScrollListView;
struct Finger;

// Where a scroll list gets its cells: how many, how long each is along the scroll axis (canvas
// units), and the filled cell of a data index (usually taken with the view's GetCellView). The
// list does not wrap round, so the cell index is the data index.
class IScrollListDataSource {
public:
    virtual ~IScrollListDataSource() = default;
    virtual int GetNumberOfCells(ScrollListView& view) = 0;
    virtual float GetCellViewSize(ScrollListView& view, int dataIndex) = 0;
    virtual GameObject* GetCellView(ScrollListView& view, int dataIndex, int cellIndex) = 0;
};

enum class ScrollDirection { Horizontal, Vertical };

// A list of cells in a row (left to right) or a column (top down), Spacing apart, seen through
// the element's rectangle, which should clip its children. Only the cells in view are active
// objects, children of the view stretched across it; a cell that scrolls out is deactivated and
// GetCellView hands it out again for the same template. A finger dragged over the view scrolls
// it; the scroll position runs from 0 (the first cell at the start edge) to ScrollSize.
//
// In PageMode every cell is a page: a press on the view remembers where it was (OldPoint), and
// when any finger is lifted a swipe longer than PageScrollDistance screen pixels turns to the
// next page (towards the left or the top) or the previous one, a shorter one snaps back. Every
// page change, reload and resize runs ResetPage: the index is brought within the pages (the
// last one when the list shrank), the view slides to that page linearly over PageSnapSeconds,
// and the page dots (copies of DotInstance under DotParent) show which page is on screen.
class ScrollListView : public Behaviour, public IPointerHandler, public IDragHandler {
public:
    static constexpr float PageSnapSeconds = 0.3f;

    ScrollDirection Direction = ScrollDirection::Horizontal;
    float Spacing = 0;

    bool PageMode = false;
    float PageScrollDistance = 0.1f;
    int CurrentPageIndex = 0;
    // The length of the last swipe that was judged.
    float PageScrollDistanceAdd = 0;
    // Where the last press on the view was; (0, 0) while there is none to judge.
    Vector2 OldPoint;
    ObjectRef<GameObject> DotParent;
    ObjectRef<GameObject> DotInstance;

    // The view reloads at its next LateUpdate.
    void SetDataSource(IScrollListDataSource* source);
    IScrollListDataSource* DataSource() const { return m_source; }
    // Asks the source for the cells again and shows them from scrollPositionFactor (0..1) of
    // the scroll size.
    void ReloadData(float scrollPositionFactor = 0);
    // A recycled cell of that template, active again, or a new copy of it under the view.
    GameObject* GetCellView(GameObject& cellTemplate);

    int NumberOfCells() const { return static_cast<int>(m_sizes.size()); }
    // The active cell of that data index; nullptr when it is not in view.
    GameObject* GetCellViewAtDataIndex(int dataIndex) const;
    float ScrollPosition() const { return m_scrollPosition; }
    // Clamped to 0..ScrollSize; stops a slide under way.
    void SetScrollPosition(float position);
    // How far the cells reach past the viewport.
    float ScrollSize() const;
    // Puts the cell's start at the viewport's start (as far as the scroll size allows), at once
    // or sliding linearly over seconds.
    void JumpToDataIndex(int dataIndex, float seconds);

    void NextPage();
    void UpPage();
    // Move the page index like NextPage and UpPage, without ResetPage.
    void AddPageIndex();
    void ReducePageIndex();
    void ResetPage();

    void OnPointerEnter(const PointerEventData&) override {}
    void OnPointerExit(const PointerEventData&) override {}
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData&) override {}
    void OnPointerClick(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& data) override;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // The data index of a cell that is free for reuse, and of one handed to the data source
    // that has not come back yet.
    static constexpr int Recycled = -1;
    static constexpr int HandedOut = -2;

    struct Cell {
        ObjectRef<GameObject> Object;
        const GameObject* Template = nullptr;
        int DataIndex = Recycled;
    };

    void OnFingerRelease(const Finger& finger);
    float ViewportLength() const;
    float OffsetOf(int dataIndex) const;
    // Recycles the cells that left the view, asks for those that came in, and places them.
    void RefreshCells();
    void ShowCell(int dataIndex);
    void PlaceCell(GameObject& cell, int dataIndex) const;
    void Recycle(Cell& cell);
    void UpdateDots();
    void MoveTo(float position);

    IScrollListDataSource* m_source = nullptr;
    bool m_reloadPending = false;
    std::vector<float> m_sizes;
    std::vector<float> m_offsets;
    std::vector<Cell> m_cells;
    std::vector<ObjectRef<GameObject>> m_dots;
    float m_scrollPosition = 0;
    float m_viewportLength = -1;
    bool m_sliding = false;
    float m_slideFrom = 0;
    float m_slideTo = 0;
    float m_slideTime = 0;
    float m_slideSeconds = 0;
    int m_releaseSubscription = 0;
};

}  // namespace Zandrel
