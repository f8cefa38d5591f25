#pragma once

#include <memory>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class PlayerEntityData;
class PlayerRootData;
class PlayerRootEntity;

// Builds the player's show data from its Player row. Each returns nullptr, with an error in
// the log, when the row is missing.
class EntityDataFactory {
public:
    static std::shared_ptr<Zandrel::PlayerEntityData> PlayerEntityData(int playerId);
    static std::shared_ptr<Zandrel::PlayerEntityData> PlayerEntityData(int playerId,
                                                                       Vector3 position);
    // id is the root's entity id.
    static std::shared_ptr<Zandrel::PlayerEntityData> PlayerEntityData(
        int playerId, Vector3 position, int id, ObjectRef<PlayerRootEntity> root);
    static std::shared_ptr<Zandrel::PlayerRootData> PlayerRootData(int typeId, int playerId);
};

}  // namespace Zandrel
