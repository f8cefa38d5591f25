#pragma once

#include "platform/engine/Vector2.h"

namespace Zandrel {

class GameObject;

// What a pointer handler is told; positions are screen pixels (y down).
struct PointerEventData {
    int FingerIndex = 0;
    Vector2 Position;
    Vector2 PressPosition;
    // Movement since the last event of this finger.
    Vector2 Delta;
    // The topmost element the raycast hit, which may be a child of the handler's object.
    GameObject* Hit = nullptr;
};

// A behaviour that takes pointer moments. A moment goes to the first object, from the element
// hit up through its parents, that has one. On a touch screen a tap on it runs enter, down, up,
// click, exit; click only when the finger goes up over the handler it went down on.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A behaviour that follows a finger that went down on it or on anything below it (the first one
// from the hit element up); a drag handler that takes over a press keeps it from becoming a
// click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace Zandrel
