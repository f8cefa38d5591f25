#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// The opacity of an element and everything below it: the alphas of nested groups multiply.
// With BlocksRaycasts false nothing below it can be hit by the pointer.
class OpacityGroup : public Behaviour {
public:
    float Alpha = 1;
    bool BlocksRaycasts = true;

    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<OpacityGroup>(*this);
    }
};

}  // namespace Zandrel
