/*
 * Connects the game's entity data to the entity manager. Showing and keeping ready both go from a
 * type id through the Entity table to an asset name, and stop with a warning when there is no row.
 * The serial counter here supplies the ids that new entity data takes.
 */
#include "data/EntityExtension.h"

#include <algorithm>

#include "core/GameEntry.h"
#include "data/DREntity.h"
#include "data/Entity.h"
#include "data/EntityData.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/Log.h"

namespace Zandrel {

// Holds the last id given out; 0 itself is never generated, which leaves it free to mean no owner.
int EntityExtension::s_SerialId = 0;

void EntityExtension::ShowEntity(EntityManager& entityComponent, const EntityLogicFactory& logic,
                                 std::string_view entityGroup, int priority,
                                 std::shared_ptr<EntityData> data) {
    if (!data) {
        Log::Warning("Data is invalid.");
        return;
    }
    const DataTable<DREntity>* table = GameEntry::DataTable().GetDataTable<DREntity>();
    const DREntity* row = table ? table->GetDataRow(data->TypeId()) : nullptr;
    if (row == nullptr) {
        Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
        return;
    }
    // Read before the call because data is moved in the same argument list, whose evaluation order
    // is not fixed.
    int entityId = data->Id();
    entityComponent.ShowEntity(entityId, logic, row->AssetName, entityGroup, priority,
                               std::move(data));
}

void EntityExtension::KeepReady(EntityManager& entityComponent, const EntityLogicFactory& logic,
                                int typeId, int count) {
    const DataTable<DREntity>* table = GameEntry::DataTable().GetDataTable<DREntity>();
    const DREntity* row = table ? table->GetDataRow(typeId) : nullptr;
    if (row == nullptr) {
        Log::Warning("Can not load entity id '{0}' from data table.", typeId);
        return;
    }
    // A negative count becomes 0 first; cast directly, -1 would turn into the largest size_t.
    entityComponent.KeepReady(logic, row->AssetName, static_cast<size_t>(std::max(count, 0)));
}

void EntityExtension::HideEntity(EntityManager& entityComponent, const Entity& entity) {
    entityComponent.HideEntity(entity.Id());
}

void EntityExtension::AttachEntity(EntityManager& entityComponent, const Entity& entity,
                                   int ownerId, std::string_view parentPath,
                                   std::shared_ptr<EntityUserData> userData) {
    entityComponent.AttachEntity(entity.Id(), ownerId, parentPath, std::move(userData));
}

Entity* EntityExtension::GetGameEntity(EntityManager& entityComponent, int entityId) {
    // Gives nullptr as well for an entity whose logic class does not derive from Entity.
    return dynamic_cast<Entity*>(entityComponent.GetEntity(entityId));
}

int EntityExtension::GenerateSerialId() {
    return --s_SerialId;
}

void EntityExtension::ResetSerialIdForTests() {
    s_SerialId = 0;
}

}  // namespace Zandrel
