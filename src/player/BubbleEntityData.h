#pragma once

#include "data/DefaultEntityData.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class MyPlayerEntity;

// Shows a BubbleEntity that swirls around a player.
class BubbleEntityData : public DefaultEntityData {
public:
    using DefaultEntityData::DefaultEntityData;

    // 2000 for the player's bubbles.
    int BubbleId = 0;
    // The player to follow, and its entity id.
    ObjectRef<MyPlayerEntity> m_Follow;
    int m_TargetId = 0;
};

}  // namespace Zandrel
