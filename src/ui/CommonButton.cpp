/*
 * Turns pointer moments into opacity changes and listener calls. Enter and exit change the opacity
 * with a timed fade, down and up set it directly, and the listeners are called after the change
 * has been started or made. Awake supplies the opacity group that all of this acts on.
 */
#include "ui/CommonButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/OpacityGroup.h"
#include "ui/UIExtension.h"

namespace Zandrel {

std::unique_ptr<Behaviour> CommonButton::Clone() const {
    auto copy = std::make_unique<CommonButton>();
    copy->Fade = Fade;
    copy->SetEnabled(Enabled());
    return copy;
}

void CommonButton::Awake() {
    OpacityGroup* group = gameObject()->GetComponent<OpacityGroup>();
    m_CanvasGroup = group ? group : gameObject()->AddComponent<OpacityGroup>();
}

// The fade is stopped before the opacity is restored, or it could write a dimmed value again. A
// button disabled while hovered or pressed thus comes back at full opacity.
void CommonButton::OnDisable() {
    gameObject()->GetEngine().StopRoutine(m_fade);
    SetAlpha(1);
}

void CommonButton::OnPointerEnter(const PointerEventData&) {
    FadeTo(OnHoverAlpha);
    Invoke(m_OnHover);
}

void CommonButton::OnPointerExit(const PointerEventData&) {
    FadeTo(1);
    Invoke(m_OnExit);
}

void CommonButton::OnPointerDown(const PointerEventData&) {
    if (Fade) {
        SetAlpha(OnClickAlpha);
    }
    Invoke(m_OnDown);
}

void CommonButton::OnPointerUp(const PointerEventData&) {
    // Release returns to the hover opacity, not to 1, since the pointer is still counted as over
    // the button until the exit.
    if (Fade) {
        SetAlpha(OnHoverAlpha);
    }
    Invoke(m_OnUp);
}

void CommonButton::OnPointerClick(const PointerEventData&) {
    Invoke(m_OnClick);
}

void CommonButton::Replace(Listeners& listeners, Listener listener) {
    listeners.clear();
    listeners.push_back(std::move(listener));
}

void CommonButton::Invoke(const Listeners& listeners) {
    // A copy: a listener may change the list, or close the form the button is on.
    const Listeners calling = listeners;
    for (const Listener& listener : calling) {
        if (listener) {
            listener();
        }
    }
}

// The previous fade ends first; otherwise a quick enter and exit would leave two routines writing
// the same opacity.
void CommonButton::FadeTo(float alpha) {
    gameObject()->GetEngine().StopRoutine(m_fade);
    if (Fade) {
        m_fade = StartCoroutine(UIExtension::FadeToAlpha(m_CanvasGroup, alpha, FadeTime));
    }
}

void CommonButton::SetAlpha(float alpha) {
    if (OpacityGroup* group = m_CanvasGroup.Get()) {
        group->Alpha = alpha;
    }
}

}  // namespace Zandrel
