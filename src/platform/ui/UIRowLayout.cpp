/*
 * Lays out a row in two passes over the same children: the first sums their widths, the second
 * places them from the left edge.
 */
#include "platform/ui/UIRowLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {

namespace {

// The children that take a place in the row.
template <typename F>
void ForEachPlaced(Transform& row, F&& f) {
    for (size_t i = 0; i < row.ChildCount(); ++i) {
        GameObject* child = row.GetChild(i)->gameObject();
        if (UIRect* rect = child->GetComponent<UIRect>(); rect && child->ActiveSelf()) {
            f(*child, *rect);
        }
    }
}

}  // namespace

void UIRowLayout::Arrange() {
    float width = 0;
    int count = 0;
    ForEachPlaced(*transform(), [&](GameObject&, UIRect& rect) {
        width += rect.SizeDelta.x;
        ++count;
    });
    // An empty row has no gaps, not minus one.
    width += Spacing * static_cast<float>(count > 0 ? count - 1 : 0);
    // Widths 100 and 50 with Spacing 10 make 160, so left starts at -80; with centred pivots the
    // children land at -30 and 55.
    float left = -width / 2;
    ForEachPlaced(*transform(), [&](GameObject& child, UIRect& rect) {
        rect.AnchorMin.x = rect.AnchorMax.x = 0.5f;
        Vector3 position = child.transform()->LocalPosition();
        child.transform()->SetLocalPosition(
            {left + rect.Pivot.x * rect.SizeDelta.x, position.y, position.z});
        left += rect.SizeDelta.x + Spacing;
    });
}

}  // namespace Zandrel
