#include "data/Entity.h"

#include "data/EntityData.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"

namespace Zandrel {

void Entity::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    EntityLogic::OnShow(userData);
    auto data = std::dynamic_pointer_cast<EntityData>(userData);
    if (!data) {
        Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData = std::move(data);
    transform()->SetPosition(m_EntityData->Position());
    transform()->SetLocalRotation(m_EntityData->Rotation());
    transform()->SetLocalScale(Vector3::One());
}

}  // namespace Zandrel
