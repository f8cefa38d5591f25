#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// Lines up the active children of its element side by side, Spacing canvas units apart, the
// row centred on the element; each child keeps its size and its height. The canvas arranges
// the row each time it lays the tree out, so children added or hidden (page dots) find their
// place.
class UIRowLayout : public Behaviour {
public:
    float Spacing = 0;

    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<UIRowLayout>(*this);
    }

    void Arrange();
};

}  // namespace Zandrel
