#pragma once

#include "data/EntityData.h"

namespace Zandrel {

// Base of the game's entity data: what an entity needs to hang under its owner.
class DefaultEntityData : public EntityData {
public:
    using EntityData::EntityData;

    // Placement under the owner when attached.
    Vector3 LocalPosition;
    Vector3 LocalEuler;
    // The entity that caused this one.
    int Senderid = 0;
    // The entity to attach to on show; 0 for none.
    int OwnerId = 0;
};

}  // namespace Zandrel
