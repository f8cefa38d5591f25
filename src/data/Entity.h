#pragma once

#include <memory>

#include "platform/framework/EntityLogic.h"

namespace Zandrel {

class EntityData;

// Base of the game's entities (player root, player, bubbles, effects): shows itself where its
// EntityData says.
class Entity : public EntityLogic {
protected:
    // Takes the data, which must be an EntityData, and places the object at its Position with
    // its Rotation and scale one. Other data is logged and changes nothing.
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override;

    std::shared_ptr<EntityData> m_EntityData;
};

}  // namespace Zandrel
