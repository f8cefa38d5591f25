/*
 * Shows a long list with only as many cell objects as the viewport needs, reusing those that
 * scroll out. ReloadData asks the data source for the count and sizes and lays out the offsets;
 * after that, drags, jumps and slides all go through MoveTo, which clamps the position and
 * refreshes the cells. LateUpdate does pending reloads, notices a resized viewport and steps the
 * slide. In page mode a finger's release compares its place with OldPoint and slides to the next,
 * the previous or the same page.
 */
#include "platform/ui/ScrollListView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {

void ScrollListView::SetDataSource(IScrollListDataSource* source) {
    m_source = source;
    // The reload waits for LateUpdate, so the source is not asked for anything during this call.
    m_reloadPending = true;
}

void ScrollListView::ReloadData(float scrollPositionFactor) {
    m_reloadPending = false;
    m_sliding = false;
    for (Cell& cell : m_cells) {
        if (cell.DataIndex >= 0) {
            Recycle(cell);
        }
    }
    int count = m_source ? std::max(m_source->GetNumberOfCells(*this), 0) : 0;
    m_sizes.resize(static_cast<size_t>(count));
    m_offsets.resize(static_cast<size_t>(count));
    float offset = 0;
    for (int i = 0; i < count; ++i) {
        m_sizes[i] = std::max(m_source->GetCellViewSize(*this, i), 0.0f);
        m_offsets[i] = offset;
        offset += m_sizes[i] + Spacing;
    }
    // Measured before the move, because ScrollSize depends on it.
    m_viewportLength = ViewportLength();
    MoveTo(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
    if (PageMode) {
        // In page mode the list then heads for CurrentPageIndex, whatever factor was given.
        ResetPage();
    }
}

GameObject* ScrollListView::GetCellView(GameObject& cellTemplate) {
    for (Cell& cell : m_cells) {
        GameObject* object = cell.Object.Get();
        if (object && cell.Template == &cellTemplate && cell.DataIndex == Recycled) {
            // Marks the object as taken, so a second request made before ShowCell gives it an
            // index gets a different one.
            cell.DataIndex = HandedOut;
            object->SetActive(true);
            return object;
        }
    }
    GameObject* copy = cellTemplate.Clone(transform());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetActive(true);
    m_cells.push_back({copy, &cellTemplate, HandedOut});
    return copy;
}

GameObject* ScrollListView::GetCellViewAtDataIndex(int dataIndex) const {
    for (const Cell& cell : m_cells) {
        // The check on dataIndex keeps a negative index from matching the marks of spare cells.
        if (cell.DataIndex == dataIndex && dataIndex >= 0) {
            return cell.Object.Get();
        }
    }
    return nullptr;
}

void ScrollListView::SetScrollPosition(float position) {
    m_sliding = false;
    MoveTo(position);
}

float ScrollListView::ScrollSize() const {
    // Ends at the last cell, without the spacing that follows it in ReloadData. Two cells of 100
    // with spacing 10 have offsets 0 and 110 and a length of 210; a viewport of 150 leaves 60 to
    // scroll.
    float content = m_sizes.empty() ? 0 : m_offsets.back() + m_sizes.back();
    return std::max(0.0f, content - std::max(m_viewportLength, 0.0f));
}

void ScrollListView::JumpToDataIndex(int dataIndex, float seconds) {
    float target =
        m_offsets.empty() ? 0 : m_offsets[std::clamp<size_t>(dataIndex, 0, m_offsets.size() - 1)];
    // Cells near the end cannot reach the viewport's start: in a list with 60 to scroll, a cell at
    // 110 is shown by going to 60.
    target = std::clamp(target, 0.0f, ScrollSize());
    if (seconds <= 0) {
        SetScrollPosition(target);
        return;
    }
    // Only sets up the slide; LateUpdate moves it and divides by m_slideSeconds, which is above 0
    // here.
    m_sliding = true;
    m_slideFrom = m_scrollPosition;
    m_slideTo = target;
    m_slideTime = 0;
    m_slideSeconds = seconds;
}

void ScrollListView::NextPage() {
    AddPageIndex();
    ResetPage();
}

void ScrollListView::UpPage() {
    ReducePageIndex();
    ResetPage();
}

void ScrollListView::AddPageIndex() {
    // In an empty list this gives -1, which ResetPage brings back to 0.
    CurrentPageIndex = std::min(CurrentPageIndex + 1, NumberOfCells() - 1);
}

void ScrollListView::ReducePageIndex() {
    CurrentPageIndex = std::max(CurrentPageIndex - 1, 0);
}

void ScrollListView::ResetPage() {
    CurrentPageIndex = std::clamp(CurrentPageIndex, 0, std::max(NumberOfCells() - 1, 0));
    JumpToDataIndex(CurrentPageIndex, PageSnapSeconds);
    UpdateDots();
}

void ScrollListView::OnPointerDown(const PointerEventData& data) {
    // A point of (0, 0) stands for no press recorded, here and in OnDrag and OnFingerRelease.
    OldPoint = data.Position;
}

void ScrollListView::OnDrag(const PointerEventData& data) {
    // A press on a cell may have stayed with the cell; the swipe still turns the page.
    if (PageMode && OldPoint.x == 0 && OldPoint.y == 0) {
        OldPoint = data.PressPosition;
    }
    const UIRect* rect = gameObject()->GetComponent<UIRect>();
    Affine2D toScreen = rect ? rect->LocalToScreen() : Affine2D{};
    bool horizontal = Direction == ScrollDirection::Horizontal;
    float pixelsPerUnit = horizontal ? toScreen.ScaleX() : toScreen.ScaleY();
    // The finger moves in screen pixels, the list in its own units: -30 pixels at 2 pixels a unit
    // scrolls 15 forward. SetScrollPosition also stops a slide, so the finger takes over at once.
    if (pixelsPerUnit > 0) {
        float delta = horizontal ? data.Delta.x : data.Delta.y;
        SetScrollPosition(m_scrollPosition - delta / pixelsPerUnit);
    }
}

void ScrollListView::OnEnable() {
    // Listens to the touch input itself, so a release is heard even when a cell kept the press.
    // The callback holds this, so OnDisable has to unsubscribe it.
    m_releaseSubscription = gameObject()->GetEngine().Touch().OnFingerUp(
        [this](const Finger& finger) { OnFingerRelease(finger); });
}

void ScrollListView::OnDisable() {
    gameObject()->GetEngine().Touch().Unsubscribe(m_releaseSubscription);
    m_releaseSubscription = 0;
}

void ScrollListView::LateUpdate() {
    if (m_reloadPending) {
        ReloadData();
    }
    float length = ViewportLength();
    // A new length changes how far the list can scroll and which cells are in view, so the
    // position is clamped again.
    if (length != m_viewportLength) {
        m_viewportLength = length;
        MoveTo(m_scrollPosition);
        if (PageMode) {
            ResetPage();
        }
    }
    if (m_sliding) {
        m_slideTime += gameObject()->GetEngine().GetTime().DeltaTime;
        // Capped at 1, so a long frame cannot carry the slide past its target.
        float t = std::min(m_slideTime / m_slideSeconds, 1.0f);
        MoveTo(m_slideFrom + (m_slideTo - m_slideFrom) * t);
        m_sliding = t < 1;
    }
}

void ScrollListView::OnFingerRelease(const Finger& finger) {
    if (!PageMode || (OldPoint.x == 0 && OldPoint.y == 0)) {
        return;
    }
    PageScrollDistanceAdd = Direction == ScrollDirection::Horizontal
                                ? finger.ScreenPosition.x - OldPoint.x
                                : finger.ScreenPosition.y - OldPoint.y;
    // Cleared so that the next release without a new press or drag turns no page.
    OldPoint = {0, 0};
    // With a PageScrollDistance of 50, a move of -80 goes to the next page and 80 to the previous;
    // exactly 50 still returns to the current one.
    if (std::abs(PageScrollDistanceAdd) <= PageScrollDistance) {
        ResetPage();
    } else if (PageScrollDistanceAdd < 0) {
        NextPage();
    } else {
        UpPage();
    }
}

float ScrollListView::ViewportLength() const {
    const UIRect* rect = gameObject()->GetComponent<UIRect>();
    if (rect == nullptr) {
        return 0;
    }
    Vector2 size = rect->LocalRect().Size();
    return Direction == ScrollDirection::Horizontal ? size.x : size.y;
}

void ScrollListView::MoveTo(float position) {
    m_scrollPosition = std::clamp(position, 0.0f, ScrollSize());
    RefreshCells();
}

void ScrollListView::RefreshCells() {
    // The order matters: destroyed objects go first, then cells out of view are recycled so that
    // ShowCell can reuse them. Placing comes last and covers the cells that stayed, as their
    // positions depend on the scroll too.
    std::erase_if(m_cells, [](const Cell& cell) { return !cell.Object; });
    float start = m_scrollPosition, end = m_scrollPosition + m_viewportLength;
    auto inView = [&](int i) {
        // The index is checked before the arrays are read. A cell that only touches an edge is out
        // of view: one from 0 to 100 is dropped at position 100.
        return i < NumberOfCells() && m_offsets[i] < end && m_offsets[i] + m_sizes[i] > start;
    };
    for (Cell& cell : m_cells) {
        if (cell.DataIndex >= 0 && !inView(cell.DataIndex)) {
            Recycle(cell);
        }
    }
    // Runs over data indices, not m_cells, because GetCellView may add to m_cells meanwhile.
    for (int i = 0; i < NumberOfCells() && m_source; ++i) {
        if (inView(i) && GetCellViewAtDataIndex(i) == nullptr) {
            ShowCell(i);
        }
    }
    for (const Cell& cell : m_cells) {
        if (GameObject* object = cell.Object.Get(); object && cell.DataIndex >= 0) {
            PlaceCell(*object, cell.DataIndex);
        }
    }
}

void ScrollListView::ShowCell(int dataIndex) {
    GameObject* object = m_source->GetCellView(*this, dataIndex, dataIndex);
    // The index stays without a cell, and the next refresh asks for it again.
    if (object == nullptr) {
        return;
    }
    auto found = std::find_if(m_cells.begin(), m_cells.end(),
                              [object](const Cell& cell) { return cell.Object.Get() == object; });
    if (found == m_cells.end()) {
        // The source supplied an object of its own. Its null Template keeps GetCellView from
        // handing it out later.
        m_cells.push_back({object, nullptr, dataIndex});
    } else {
        found->DataIndex = dataIndex;
    }
    if (object->transform()->Parent() != transform()) {
        object->transform()->SetParent(transform(), false);
    }
}

void ScrollListView::PlaceCell(GameObject& cell, int dataIndex) const {
    UIRect* rect = cell.GetComponent<UIRect>();
    if (rect == nullptr) {
        rect = cell.AddComponent<UIRect>();
    }
    // Distance from the viewport's leading edge: a cell at 110 with the list scrolled to 60 sits
    // at 50. It is negative for a cell partly scrolled out, and vertical lists negate it to run
    // downwards.
    float along = m_offsets[dataIndex] - m_scrollPosition;
    float z = cell.transform()->LocalPosition().z;
    if (Direction == ScrollDirection::Horizontal) {
        rect->AnchorMin = {0, 0};
        rect->AnchorMax = {0, 1};
        rect->Pivot = {0, 0.5f};
        rect->SizeDelta = {m_sizes[dataIndex], 0};
        cell.transform()->SetLocalPosition({along, 0, z});
    } else {
        rect->AnchorMin = {0, 1};
        rect->AnchorMax = {1, 1};
        rect->Pivot = {0.5f, 1};
        rect->SizeDelta = {0, m_sizes[dataIndex]};
        cell.transform()->SetLocalPosition({0, -along, z});
    }
}

void ScrollListView::Recycle(Cell& cell) {
    if (GameObject* object = cell.Object.Get()) {
        object->SetActive(false);
    }
    cell.DataIndex = Recycled;
}

void ScrollListView::UpdateDots() {
    GameObject* parent = DotParent.Get();
    GameObject* instance = DotInstance.Get();
    if (parent == nullptr || instance == nullptr) {
        return;
    }
    // Dots are added when there are too few but never removed for being too many; the loop below
    // hides the spare ones.
    std::erase_if(m_dots, [](const ObjectRef<GameObject>& dot) { return !dot; });
    while (m_dots.size() < static_cast<size_t>(NumberOfCells())) {
        GameObject* dot = instance->Clone(parent->transform());
        if (dot == nullptr) {
            return;
        }
        Vector3 position = dot->transform()->LocalPosition();
        dot->transform()->SetLocalPosition({position.x, position.y, 0});
        dot->transform()->SetLocalScale(Vector3::One());
        m_dots.push_back(dot);
    }
    for (size_t i = 0; i < m_dots.size(); ++i) {
        GameObject* dot = m_dots[i].Get();
        bool shown = static_cast<int>(i) < NumberOfCells();
        dot->SetActive(shown);
        Transform* marks = dot->transform();
        // A dot's first child is shown on the current page, its second on the others; a dot with
        // fewer children just lacks that mark.
        bool current = static_cast<int>(i) == CurrentPageIndex;
        if (shown && marks->ChildCount() >= 1) {
            marks->GetChild(0)->gameObject()->SetActive(current);
        }
        if (shown && marks->ChildCount() >= 2) {
            marks->GetChild(1)->gameObject()->SetActive(!current);
        }
    }
}

}  // namespace Zandrel
