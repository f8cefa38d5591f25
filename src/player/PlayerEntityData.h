#pragma once

#include "data/DefaultEntityData.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class DRPlayer;
class PlayerRootEntity;

// Shows a MyPlayerEntity; filled from the character's Player row by EntityDataFactory.
class PlayerEntityData : public DefaultEntityData {
public:
    using DefaultEntityData::DefaultEntityData;

    float MoveSpeed = 6;
    // Bubbles at the start of a level.
    int InitBubbleNum = 10;
    int MaxBubbleNum = 30;
    // Marks a character shown for the shop; the game flow leaves it false.
    bool isfromshop = false;
    int PlayerId = 0;
    // The root that carries the character, and its entity id.
    ObjectRef<PlayerRootEntity> m_root;
    int m_TargetId = 0;
    const Zandrel::DRPlayer* DRPlayer = nullptr;
};

}  // namespace Zandrel
