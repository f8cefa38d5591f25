/*
 * Turns finger events from TouchInput into pointer and drag calls on UI objects. Each finger that
 * goes down gets a Press, which remembers where it began, the object that took the press, the one
 * hovered now and the one that would be dragged. OnMove and OnUp look that record up by finger
 * index and ignore fingers without one. Targets come from a raycast over the canvases, followed by
 * a climb to the nearest enabled handler.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/touch/TouchInput.h"

namespace Zandrel {

namespace {

PointerEventData DataOf(const Finger& finger, Vector2 pressPosition, GameObject* hit) {
    return {finger.Index, finger.ScreenPosition, pressPosition, finger.ScreenDelta, hit};
}

}  // namespace

// A disabled or inactive handler does not stop the climb; the next one further up gets its chance.
// This is how a press on a button's label reaches the button.
template <typename Handler>
GameObject* UIEventSystem::HandlerObject(GameObject* target) {
    for (GameObject* at = target; at != nullptr;
         at = at->transform()->Parent() ? at->transform()->Parent()->gameObject() : nullptr) {
        auto* behaviour = dynamic_cast<Behaviour*>(at->GetComponent<Handler>());
        if (behaviour && behaviour->IsActiveAndEnabled()) {
            return at;
        }
    }
    return nullptr;
}

// The template's body is in this file, so other files can link only to the handler types
// instantiated here.
template GameObject* UIEventSystem::HandlerObject<IPointerHandler>(GameObject*);
template GameObject* UIEventSystem::HandlerObject<IDragHandler>(GameObject*);

void UIEventSystem::OnEnable() {
    TouchInput& touch = gameObject()->GetEngine().Touch();
    m_subscriptions[0] = touch.OnFingerDown([this](const Finger& f) { OnDown(f); });
    m_subscriptions[1] = touch.OnFingerUpdate([this](const Finger& f) { OnMove(f); });
    m_subscriptions[2] = touch.OnFingerUp([this](const Finger& f) { OnUp(f); });
    touch.SetOverGuiTest([this](Vector2 point) { return IsPointerOverUI(point); });
}

// The callbacks hold this object's pointer, so each must be withdrawn here. Open presses are
// dropped without an Up or Exit being sent.
void UIEventSystem::OnDisable() {
    TouchInput& touch = gameObject()->GetEngine().Touch();
    for (int subscription : m_subscriptions) {
        touch.Unsubscribe(subscription);
    }
    touch.SetOverGuiTest({});
    m_presses.clear();
}

void UIEventSystem::AddCanvas(UICanvas* canvas) {
    m_canvases.push_back(canvas);
}

// Canvases added later come first, and all hits of one precede those of the next; SortingOrder
// counts only within a canvas. Each canvas is laid out anew before the test, so the hits match the
// objects' present state.
void UIEventSystem::RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) {
    hits.clear();
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        UICanvas* canvas = it->Get();
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        canvas->Rebuild(gameObject()->GetEngine().Touch().ScreenSize);
        canvas->RaycastAll(screenPoint, m_canvasHits);
        hits.insert(hits.end(), m_canvasHits.begin(), m_canvasHits.end());
    }
}

// A raycastable element is enough; it needs no handler.
bool UIEventSystem::IsPointerOverUI(Vector2 screenPoint) {
    return TopHit(screenPoint) != nullptr;
}

// Looks the handler up again, because the target may have been disabled since it was stored; the
// event then goes to the nearest enabled handler above it. Returns false when there is none.
bool UIEventSystem::Send(GameObject* target, PointerMoment moment, const PointerEventData& data) {
    GameObject* object = HandlerObject<IPointerHandler>(target);
    if (object == nullptr) {
        return false;
    }
    IPointerHandler* handler = object->GetComponent<IPointerHandler>();
    switch (moment) {
        case PointerMoment::Enter:
            handler->OnPointerEnter(data);
            break;
        case PointerMoment::Exit:
            handler->OnPointerExit(data);
            break;
        case PointerMoment::Down:
            handler->OnPointerDown(data);
            break;
        case PointerMoment::Up:
            handler->OnPointerUp(data);
            break;
        case PointerMoment::Click:
            handler->OnPointerClick(data);
            break;
    }
    return true;
}

GameObject* UIEventSystem::TopHit(Vector2 screenPoint) {
    RaycastAll(screenPoint, m_hits);
    return m_hits.empty() ? nullptr : m_hits.front();
}

// The pointer is good only until m_presses next grows or shrinks.
UIEventSystem::Press* UIEventSystem::FindPress(int fingerIndex) {
    auto it = std::find_if(m_presses.begin(), m_presses.end(),
                           [fingerIndex](const Press& p) { return p.FingerIndex == fingerIndex; });
    return it == m_presses.end() ? nullptr : &*it;
}

// Compares handler objects, not the elements hit, so sliding between two children of one button
// sends nothing.
void UIEventSystem::Hover(Press& press, GameObject* handler, const PointerEventData& data) {
    if (press.Hovered.Get() == handler) {
        return;
    }
    if (GameObject* left = press.Hovered.Get()) {
        Send(left, PointerMoment::Exit, data);
    }
    press.Hovered = handler;
    if (handler) {
        Send(handler, PointerMoment::Enter, data);
    }
}

// The press and drag handlers are sought separately, so a press on a button within a scroll list
// goes to the button while a drag scrolls the list. Enter is sent before Down.
void UIEventSystem::OnDown(const Finger& finger) {
    GameObject* hit = TopHit(finger.ScreenPosition);
    GameObject* handler = HandlerObject<IPointerHandler>(hit);
    m_presses.push_back({finger.Index, finger.ScreenPosition, handler, nullptr,
                         HandlerObject<IDragHandler>(hit), false});
    PointerEventData data = DataOf(finger, finger.ScreenPosition, hit);
    Hover(m_presses.back(), handler, data);
    if (handler) {
        Send(handler, PointerMoment::Down, data);
    }
}

void UIEventSystem::OnMove(const Finger& finger) {
    Press* press = FindPress(finger.Index);
    if (press == nullptr || (finger.ScreenDelta.x == 0 && finger.ScreenDelta.y == 0)) {
        return;
    }
    GameObject* hit = TopHit(finger.ScreenPosition);
    PointerEventData data = DataOf(finger, press->PressPosition, hit);
    Hover(*press, HandlerObject<IPointerHandler>(hit), data);
    // Hover may have run handlers that pressed or lifted fingers; look the press up again.
    press = FindPress(finger.Index);
    GameObject* dragged = press ? press->Dragged.Get() : nullptr;
    if (dragged == nullptr) {
        return;
    }
    // Distance is measured from where the press began, and the flag is not reset while the press
    // lasts: a finger that returns to its start is still dragging. Movement made before the
    // threshold is not passed on.
    if (!press->Dragging &&
        Vector2::Distance(finger.ScreenPosition, press->PressPosition) >= DragThreshold) {
        press->Dragging = true;
    }
    if (press->Dragging) {
        if (auto* handler = dragged->GetComponent<IDragHandler>()) {
            handler->OnDrag(data);
        }
    }
}

void UIEventSystem::OnUp(const Finger& finger) {
    Press* found = FindPress(finger.Index);
    if (found == nullptr) {
        return;
    }
    // Copied and removed before any event goes out, so handlers that start or end presses cannot
    // disturb the data used below.
    Press press = *found;
    std::erase_if(m_presses, [&](const Press& p) { return p.FingerIndex == finger.Index; });
    GameObject* hit = TopHit(finger.ScreenPosition);
    PointerEventData data = DataOf(finger, press.PressPosition, hit);
    GameObject* pressed = press.Pressed.Get();
    if (pressed) {
        Send(pressed, PointerMoment::Up, data);
        // A click needs the finger to lift over the handler it pressed, with no drag begun.
        // Dragging is set only when a drag handler was found, so without one the finger may wander
        // far, come back and still click.
        if (!press.Dragging && HandlerObject<IPointerHandler>(hit) == pressed) {
            Send(pressed, PointerMoment::Click, data);
        }
    }
    // The finger is gone, so whatever it was over is left, after Up and Click.
    if (GameObject* hovered = press.Hovered.Get()) {
        Send(hovered, PointerMoment::Exit, data);
    }
}

}  // namespace Zandrel
