#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// Base of the pick-ups that are collected once and then vanish.
class SceneItem : public Behaviour {
public:
    virtual void OnBeCollected() {}
    // Deactivates the item's object.
    void Inactive();
};

}  // namespace Zandrel
