#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/UIGeometry.h"

namespace Zandrel {

class GameObject;
class Transform;

// Where an element lies within its parent's rectangle, in canvas units (y up). The anchors pick
// two points of the parent's rectangle (0,0 its lower left, 1,1 its upper right); the element
// spans them plus SizeDelta. Its pivot (0..1 of its own size) sits at the anchors' reference
// point, (AnchorMin to AnchorMax) at Pivot, moved by the Transform's local x and y. So with
// both anchors at the parent's pivot, the local position is the point in the parent's own
// space. The Transform's rotation and scale turn and size the element about its pivot.
//
// An object without a UIRect under a canvas counts as stretched over its parent.
class UIRect : public Behaviour {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100, 100};
    // Children are drawn and hit only inside this rectangle (an axis-aligned screen box).
    bool ClipChildren = false;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<UIRect>(*this); }

    // Anchors 0 to 1, no size change and no offset: the parent's whole rectangle.
    void Stretch();
    // Its rectangle in its own space (the pivot at 0,0), from the parents and the canvas as
    // they are now.
    Rect2D LocalRect() const;
    // From its own space to screen pixels (y down), as things are now.
    Affine2D LocalToScreen() const;
    // The screen point in its own space; false when the element is squashed flat.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;

    // The rectangle and map of one object given its parent's rectangle: the one rule the
    // canvas and the queries above share. rect may be null.
    struct Placement {
        Rect2D Local;
        // To the parent's space (Place) or to the screen (ToScreen).
        Affine2D Map;
    };
    static Placement Place(const UIRect* rect, const Transform& transform,
                           const Rect2D& parentRect);
    // Its own rectangle and the map to the screen, walking up to the canvas.
    static Placement ToScreen(const Transform& transform);
};

}  // namespace Zandrel
