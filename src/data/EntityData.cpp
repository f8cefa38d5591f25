/*
 * Fills in an entity's id and table row, drawing a serial id when none is given.
 */
#include "data/EntityData.h"

#include "data/EntityExtension.h"

namespace Zandrel {

EntityData::EntityData(int typeId) : EntityData(EntityExtension::GenerateSerialId(), typeId) {}

EntityData::EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}

}  // namespace Zandrel
