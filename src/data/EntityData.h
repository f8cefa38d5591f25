#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/framework/EntityLogic.h"

namespace Zandrel {

// Base of every entity's show data: the entity's id, its Entity table row and where it appears.
class EntityData : public EntityUserData {
public:
    // Takes a new serial id (-1, -2, ...).
    explicit EntityData(int typeId);
    // Keeps entityId and leaves the serial counter alone.
    EntityData(int entityId, int typeId);

    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }
    void SetTypeId(int typeId) { m_TypeId = typeId; }
    Vector3 Position() const { return m_Position; }
    void SetPosition(Vector3 position) { m_Position = position; }
    Quaternion Rotation() const { return m_Rotation; }
    void SetRotation(Quaternion rotation) { m_Rotation = rotation; }

private:
    int m_Id;
    int m_TypeId;
    Vector3 m_Position;
    Quaternion m_Rotation;
};

}  // namespace Zandrel
