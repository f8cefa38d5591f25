/*
 * Flattens a tree of UI objects into a list of placed elements, and answers which of them lie
 * under a screen point. Rebuild starts from the root's placement and Collect walks down the active
 * objects, handing each child its parent's map, clip box, alpha and sorting order. SortLayers then
 * turns the collected tree order into drawing order. RaycastAll reads that finished list
 * backwards, so its answers are only as fresh as the last Rebuild.
 */
#include "platform/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRowLayout.h"
#include "platform/ui/UIText.h"

namespace Zandrel {

namespace {

template <typename T>
T* EnabledComponent(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

bool SameFloats(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// A graphic that is seen and asks for the pointer.
template <typename Graphic>
bool TakesThePointer(const Graphic* graphic, float alpha) {
    return graphic && graphic->RaycastTarget && alpha * graphic->Color.a > 0;
}

}  // namespace

float UICanvas::ScaleFactor() const {
    if (m_scale && SameFloats(m_scale->Screen, m_screenSize) &&
        SameFloats(m_scale->Reference, ReferenceResolution) &&
        m_scale->Match == MatchWidthOrHeight) {
        return m_scale->Factor;
    }
    float m = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    float byWidth = m_screenSize.x / std::max(ReferenceResolution.x, 1.0f);
    float byHeight = m_screenSize.y / std::max(ReferenceResolution.y, 1.0f);
    float factor =
        byWidth <= 0 || byHeight <= 0 ? 1 : std::pow(byWidth, 1 - m) * std::pow(byHeight, m);
    m_scale = Scale{m_screenSize, ReferenceResolution, MatchWidthOrHeight, factor};
    return factor;
}

bool UICanvas::IsRootCanvas() const {
    for (Transform* up = transform()->Parent(); up != nullptr; up = up->Parent()) {
        if (up->gameObject()->GetComponent<UICanvas>()) {
            return false;
        }
    }
    return true;
}

// The walk goes on to the top instead of stopping at the first canvas, so the last one found, the
// outermost, wins. Disabled canvases count too.
UICanvas* UICanvas::RootOf(const Transform& transform) {
    UICanvas* root = nullptr;
    for (const Transform* at = &transform; at != nullptr; at = at->Parent()) {
        if (UICanvas* canvas = at->gameObject()->GetComponent<UICanvas>()) {
            root = canvas;
        }
    }
    return root;
}

// The local origin sits at the pivot. With pivot (0.5, 0.5), a 720 x 1280 screen and scale 1, the
// rectangle runs from (-360, -640) to (360, 640), and its top left corner (-360, 640) maps to
// pixel (0, 0).
UIRect::Placement UICanvas::RootPlacement() const {
    const UIRect* rect = gameObject()->GetComponent<UIRect>();
    Vector2 pivot = rect ? rect->Pivot : Vector2{0.5f, 0.5f};
    float scale = ScaleFactor();
    Vector2 size = m_screenSize / scale;
    Rect2D local{{-pivot.x * size.x, -pivot.y * size.y},
                 {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
    // Canvas units run up, screen pixels down.
    Affine2D map{scale, 0, 0, -scale, pivot.x * m_screenSize.x, (1 - pivot.y) * m_screenSize.y};
    return {local, map};
}

void UICanvas::Rebuild(Vector2 screenSize) {
    m_screenSize = screenSize;
    m_collected.clear();
    State screen;
    screen.Clip = {{0, 0}, screenSize};
    screen.SortingOrder = SortingOrder;
    Collect(*gameObject(), screen, true);
    SortLayers();
}

// An inactive object ends the walk for its whole subtree. State is copied at each object, so what
// one changes reaches its descendants but not its siblings.
void UICanvas::Collect(GameObject& object, const State& parent, bool isRoot) {
    if (!object.ActiveSelf()) {
        return;
    }
    const UIRect* rect = object.GetComponent<UIRect>();
    State state = parent;
    UIRect::Placement placement =
        isRoot ? RootPlacement() : UIRect::Place(rect, *object.transform(), parent.Rect);
    state.ToScreen = isRoot ? placement.Map : parent.ToScreen * placement.Map;
    state.Rect = placement.Local;
    if (auto* group = EnabledComponent<OpacityGroup>(object)) {
        state.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
    }
    if (auto* canvas = EnabledComponent<UICanvas>(object);
        canvas && !isRoot && canvas->OverrideSorting) {
        state.SortingOrder = canvas->SortingOrder;
    }
    // Takes the parent's clip box, not its own: ClipChildren is applied only after the element is
    // stored, so an object that clips its children is not cut by itself.
    Element element{&object,
                    EnabledComponent<UIImage>(object),
                    EnabledComponent<UIText>(object),
                    state.ToScreen,
                    state.Rect,
                    parent.Clip,
                    state.Alpha,
                    false,
                    state.SortingOrder};
    element.Raycastable = state.BlocksRaycasts && (TakesThePointer(element.Image, state.Alpha) ||
                                                   TakesThePointer(element.Text, state.Alpha));
    m_collected.push_back(element);
    if (rect && rect->ClipChildren) {
        state.Clip = state.Clip.Intersect(state.ToScreen.MapBounds(state.Rect));
    }
    // Has to come before the loop below, so that the children are placed with what the row has
    // just arranged.
    if (auto* row = EnabledComponent<UIRowLayout>(object)) {
        row->Arrange();
    }
    const Transform* transform = object.transform();
    for (size_t i = 0; i < transform->ChildCount(); ++i) {
        Collect(*transform->GetChild(i)->gameObject(), state, false);
    }
}

// One pass over the collected elements per distinct order keeps tree order within a layer: orders
// 0, 5, 0 come out as 0, 0, 5. With a single layer the lists are just swapped, and both keep their
// memory for the next Rebuild.
void UICanvas::SortLayers() {
    m_orders.clear();
    for (const Element& element : m_collected) {
        if (std::find(m_orders.begin(), m_orders.end(), element.SortingOrder) == m_orders.end()) {
            m_orders.push_back(element.SortingOrder);
        }
    }
    if (m_orders.size() <= 1) {
        m_elements.swap(m_collected);
        return;
    }
    std::sort(m_orders.begin(), m_orders.end());
    m_elements.clear();
    for (int order : m_orders) {
        for (const Element& element : m_collected) {
            if (element.SortingOrder == order) {
                m_elements.push_back(element);
            }
        }
    }
}

void UICanvas::RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const {
    hits.clear();
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        Affine2D toLocal;
        // The clip box is tested in screen pixels, the rectangle in the element's own space, so a
        // rotated element is hit by its true shape. One whose map has no inverse cannot be hit.
        if (!it->Raycastable || !it->Clip.Contains(screenPoint) || !it->ToScreen.Invert(toLocal)) {
            continue;
        }
        if (it->Local.Contains(toLocal.Apply(screenPoint))) {
            hits.push_back(it->Object);
        }
    }
}

}  // namespace Zandrel
