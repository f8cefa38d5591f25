#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ObjectRef.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/EventBus.h"

namespace Zandrel {

// Fired when an entity has been shown; Entity goes null if it is hidden before delivery.
class ShowEntitySuccessEventArgs : public GameEvent<ShowEntitySuccessEventArgs> {
public:
    ShowEntitySuccessEventArgs(ObjectRef<EntityLogic> entity, int entityId,
                               std::shared_ptr<EntityUserData> userData)
        : Entity(entity), EntityId(entityId), UserData(std::move(userData)) {}

    ObjectRef<EntityLogic> Entity;
    int EntityId;
    std::shared_ptr<EntityUserData> UserData;
};

class ShowEntityFailureEventArgs : public GameEvent<ShowEntityFailureEventArgs> {
public:
    ShowEntityFailureEventArgs(int entityId, std::string assetName, std::string errorMessage)
        : EntityId(entityId),
          EntityAssetName(std::move(assetName)),
          ErrorMessage(std::move(errorMessage)) {}

    int EntityId;
    std::string EntityAssetName;
    std::string ErrorMessage;
};

class HideEntityCompleteEventArgs : public GameEvent<HideEntityCompleteEventArgs> {
public:
    HideEntityCompleteEventArgs(int entityId, std::string_view assetName)
        : EntityId(entityId), EntityAssetName(assetName) {}

    int EntityId;
    // Kept by the manager that hid the entity, as long as it lives: hides are frequent.
    std::string_view EntityAssetName;
};

}  // namespace Zandrel
