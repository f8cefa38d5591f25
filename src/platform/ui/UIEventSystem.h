#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UICanvas.h"

namespace Zandrel {

class GameObject;
struct Finger;

enum class PointerMoment { Enter, Exit, Down, Up, Click };

// Turns the touch layer's fingers into pointer moments of the elements under them, found by a
// raycast over its canvases (a canvas added later lies above the earlier ones). Per finger: down
// raycasts and sends enter and down to the handler hit; each move that changes the handler under
// the finger sends exit and enter, and moves past DragThreshold go to the drag handler; up sends
// up to the handler pressed, click when the finger is still over it (and no drag took the
// press), then exit. Fingers are handled in the touch layer's input phase, while the behaviour
// is enabled; it also tells the touch layer which fingers are over the interface.
class UIEventSystem : public Behaviour {
public:
    // Screen pixels a finger moves before a press becomes a drag.
    static constexpr float DragThreshold = 10;

    void AddCanvas(UICanvas* canvas);

    void OnEnable() override;
    void OnDisable() override;

    // The raycastable elements under the screen point over every canvas, topmost first, laid
    // out as they are now; hits is cleared first.
    void RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits);
    bool IsPointerOverUI(Vector2 screenPoint);

    // The moment goes to the first object from target up that has an enabled pointer handler;
    // false when there is none.
    static bool Send(GameObject* target, PointerMoment moment, const PointerEventData& data);
    // The first object from target up with an enabled handler of that kind; nullptr for none.
    template <typename Handler>
    static GameObject* HandlerObject(GameObject* target);

private:
    struct Press {
        int FingerIndex = 0;
        Vector2 PressPosition;
        ObjectRef<GameObject> Pressed;
        ObjectRef<GameObject> Hovered;
        ObjectRef<GameObject> Dragged;
        bool Dragging = false;
    };

    void OnDown(const Finger& finger);
    void OnMove(const Finger& finger);
    void OnUp(const Finger& finger);
    Press* FindPress(int fingerIndex);
    GameObject* TopHit(Vector2 screenPoint);
    // Moves the hover to the handler now under the finger, with exit and enter.
    void Hover(Press& press, GameObject* handler, const PointerEventData& data);

    int m_subscriptions[3] = {};
    std::vector<ObjectRef<UICanvas>> m_canvases;
    std::vector<Press> m_presses;
    std::vector<GameObject*> m_hits;
    std::vector<GameObject*> m_canvasHits;
};

}  // namespace Zandrel
