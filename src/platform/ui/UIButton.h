#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerEvents.h"

namespace Zandrel {

// A pressable element: calls its listeners on the pointer's down, up and click (enter and exit
// call nothing). While not Interactable it ignores the pointer. A copy keeps no listeners: they
// belong to the code that added them.
class UIButton : public Behaviour, public IPointerHandler {
public:
    using Listener = std::function<void()>;

    std::vector<Listener> OnDown;
    std::vector<Listener> OnUp;
    std::vector<Listener> OnClick;
    bool Interactable = true;

    std::unique_ptr<Behaviour> Clone() const override;

    void OnPointerEnter(const PointerEventData&) override {}
    void OnPointerExit(const PointerEventData&) override {}
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void Call(const std::vector<Listener>& listeners) const;
};

}  // namespace Zandrel
