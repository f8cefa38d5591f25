/*
 * Passes the pointer's down, up and click to the matching listener list, all through Call, where
 * the Interactable check sits.
 */
#include "platform/ui/UIButton.h"

namespace Zandrel {

std::unique_ptr<Behaviour> UIButton::Clone() const {
    auto copy = std::make_unique<UIButton>(*this);
    copy->OnDown.clear();
    copy->OnUp.clear();
    copy->OnClick.clear();
    return copy;
}

void UIButton::OnPointerDown(const PointerEventData&) {
    Call(OnDown);
}

void UIButton::OnPointerUp(const PointerEventData&) {
    Call(OnUp);
}

void UIButton::OnPointerClick(const PointerEventData&) {
    Call(OnClick);
}

void UIButton::Call(const std::vector<Listener>& listeners) const {
    if (!Interactable) {
        return;
    }
    // A copy: a listener may add or remove listeners.
    const std::vector<Listener> calling = listeners;
    // A listener added during the loop first runs at the next event; one removed during it still
    // runs now.
    for (const Listener& listener : calling) {
        listener();
    }
}

}  // namespace Zandrel
