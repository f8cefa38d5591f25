/*
 * Computes element rectangles and their maps to the screen. Place resolves one element against its
 * parent's rectangle, and ToScreen recurses up to the root canvas or a parentless object, then
 * joins the maps on the way back down. Nothing is cached, so each query walks the parents again.
 */
#include "platform/ui/UIRect.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UICanvas.h"

namespace Zandrel {

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vector2 Planar(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

void UIRect::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    Vector3 position = transform()->LocalPosition();
    transform()->SetLocalPosition({0, 0, position.z});
}

UIRect::Placement UIRect::Place(const UIRect* rect, const Transform& transform,
                                const Rect2D& parentRect) {
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (rect) {
        anchorMin = rect->AnchorMin;
        anchorMax = rect->AnchorMax;
        pivot = rect->Pivot;
        sizeDelta = rect->SizeDelta;
    }
    // In a parent from -200 to 200, anchors 0 and 1 with a SizeDelta of -20 give a width of 380;
    // both anchors at 0.5 with 100 give a width of 100.
    Vector2 low = Lerp(parentRect.Min, parentRect.Max, anchorMin);
    Vector2 high = Lerp(parentRect.Min, parentRect.Max, anchorMax);
    Vector2 size = high - low + sizeDelta;
    Vector2 at = Lerp(low, high, pivot) + Planar(transform.LocalPosition());
    Rect2D local{{-pivot.x * size.x, -pivot.y * size.y},
                 {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
    return {local, Affine2D::FromTransform(at, transform.LocalRotation(), transform.LocalScale())};
}

UIRect::Placement UIRect::ToScreen(const Transform& transform) {
    const GameObject* object = transform.gameObject();
    if (const UICanvas* canvas = object->GetComponent<UICanvas>();
        canvas && canvas->IsRootCanvas()) {
        return canvas->RootPlacement();
    }
    const UIRect* rect = object->GetComponent<UIRect>();
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        // Outside any canvas: its own size about its own position, in screen pixels.
        Vector2 half = (rect ? rect->SizeDelta : Vector2::Zero()) * 0.5f;
        return Place(rect, transform, {-half, half});
    }
    Placement above = ToScreen(*parent);
    Placement mine = Place(rect, transform, above.Local);
    // The right-hand map applies first: own space to parent's space, then on to the screen.
    mine.Map = above.Map * mine.Map;
    return mine;
}

Rect2D UIRect::LocalRect() const {
    return ToScreen(*transform()).Local;
}

Affine2D UIRect::LocalToScreen() const {
    return ToScreen(*transform()).Map;
}

bool UIRect::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    Affine2D toLocal;
    // A scale of zero on either axis leaves no inverse; localPoint is then left as it was.
    if (!LocalToScreen().Invert(toLocal)) {
        return false;
    }
    localPoint = toLocal.Apply(screenPoint);
    return true;
}

}  // namespace Zandrel
