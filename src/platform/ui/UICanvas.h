#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {

class GameObject;
class Transform;
class UIImage;
class UIText;

// The root of a tree of UI elements, covering the whole screen. Layouts are made for
// ReferenceResolution; the canvas scales them to the screen by the width's ratio, the height's,
// or a blend of the two (MatchWidthOrHeight 0 = width, 1 = height). A canvas inside another one
// is an ordinary element, except that with OverrideSorting its subtree is drawn as its own layer:
// layers go bottom to top by SortingOrder (the root's own elements are the layer of the root's
// SortingOrder), and within a layer elements go in tree order, a parent before its children.
class UICanvas : public Behaviour {
public:
    Vector2 ReferenceResolution{720, 1280};
    float MatchWidthOrHeight = 0.5f;
    bool OverrideSorting = false;
    int SortingOrder = 0;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<UICanvas>(*this); }

    // One active element as the last Rebuild laid it out.
    struct Element {
        GameObject* Object = nullptr;
        // At most one of each; null when absent or disabled.
        UIImage* Image = nullptr;
        UIText* Text = nullptr;
        Affine2D ToScreen;
        // Its rectangle in its own space.
        Rect2D Local;
        // The screen box it is cut to (the whole screen unless a parent clips).
        Rect2D Clip;
        // The product of the opacity groups above and on it.
        float Alpha = 1;
        // A visible graphic that takes the pointer, with no group above that lets it through.
        bool Raycastable = false;
        int SortingOrder = 0;
    };

    // Lays out every active element below the canvas for a screen of that many pixels. Reuses
    // its lists, so a layout that does not grow does not allocate.
    void Rebuild(Vector2 screenSize);
    // Bottom first: the order to draw them in.
    const std::vector<Element>& Elements() const { return m_elements; }
    // The objects of the raycastable elements under the point, topmost first, as of the last
    // Rebuild; hits is cleared first.
    void RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const;

    // The screen of the last Rebuild; the reference resolution before the first.
    Vector2 ScreenSize() const { return m_screenSize; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // No canvas above it.
    bool IsRootCanvas() const;
    // The root canvas's own rectangle (the screen in canvas units) and its map to the screen.
    UIRect::Placement RootPlacement() const;
    // The root canvas at or above the object; nullptr when there is none.
    static UICanvas* RootOf(const Transform& transform);

private:
    struct State {
        Affine2D ToScreen;
        Rect2D Rect;
        Rect2D Clip;
        float Alpha = 1;
        bool BlocksRaycasts = true;
        int SortingOrder = 0;
    };

    void Collect(GameObject& object, const State& parent, bool isRoot);
    // Puts the collected elements in layer order.
    void SortLayers();

    // ScaleFactor's inputs and answer as last worked out: every placement under the canvas
    // asks for it, and its powers cost more than the rest of a placement.
    struct Scale {
        Vector2 Screen;
        Vector2 Reference;
        float Match = 0;
        float Factor = 1;
    };

    Vector2 m_screenSize = ReferenceResolution;
    mutable std::optional<Scale> m_scale;
    std::vector<Element> m_elements;
    std::vector<Element> m_collected;
    std::vector<int> m_orders;
};

}  // namespace Zandrel
