#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/PointerEvents.h"

namespace Zandrel {

class OpacityGroup;

// The press feedback of every clickable element of the forms: it dims while the pointer is over
// it and more while it is pressed (unless Fade is false), and calls its listeners on each
// pointer moment. On a touch screen a tap runs enter, down, up, click, exit. Layouts attach it as
// "behaviour CommonButton" (not with "button", which would take the pointer first). A copy keeps
// Fade and no listeners.
class CommonButton : public Behaviour, public IPointerHandler {
public:
    using Listener = std::function<void()>;
    using Listeners = std::vector<Listener>;

    // Seconds of the hover fades.
    static constexpr float FadeTime = 0.3f;
    static constexpr float OnHoverAlpha = 0.7f;
    static constexpr float OnClickAlpha = 0.6f;

    bool Fade = true;

    std::unique_ptr<Behaviour> Clone() const override;
    void Awake() override;
    void OnDisable() override;

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    // Adding to it keeps the listeners already there.
    Listeners& OnClick() { return m_OnClick; }
    Listeners& OnHover() { return m_OnHover; }

    // Each replaces every listener of its moment by the one given, so code that registers on
    // every open still has one listener.
    void AddClickListen(Listener listener) { Replace(m_OnClick, std::move(listener)); }
    void AddOnPointerEnterListen(Listener listener) { Replace(m_OnEnter, std::move(listener)); }
    void AddOnPointerExitListen(Listener listener) { Replace(m_OnExit, std::move(listener)); }
    void AddOnPointerDownListen(Listener listener) { Replace(m_OnDown, std::move(listener)); }
    void AddOnPointerUpListen(Listener listener) { Replace(m_OnUp, std::move(listener)); }

    // The element's opacity; nullptr before Awake.
    OpacityGroup* CanvasGroup() const { return m_CanvasGroup.Get(); }

private:
    static void Replace(Listeners& listeners, Listener listener);
    static void Invoke(const Listeners& listeners);
    void FadeTo(float alpha);
    void SetAlpha(float alpha);

    // Enter listeners are kept for the code that registers them; the button never calls them.
    Listeners m_OnEnter;
    Listeners m_OnHover;
    Listeners m_OnExit;
    Listeners m_OnUp;
    Listeners m_OnDown;
    Listeners m_OnClick;
    ObjectRef<OpacityGroup> m_CanvasGroup;
    RoutineHandle m_fade;
};

}  // namespace Zandrel
