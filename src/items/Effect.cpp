/*
 * Runs one effect from show to hide. OnShow takes the data, restarts the clock and attaches the
 * effect to its owner, OnAttachTo then sets the local pose, and OnUpdate counts frame time until
 * the keep time is over.
 */
#include "items/Effect.h"

#include "core/GameEntry.h"
#include "data/EntityExtension.h"
#include "items/EffectEntityData.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

void Effect::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    Entity::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<EffectEntityData>(userData);
    if (!m_Data) {
        return;
    }
    // The instance is reusable, so time left from an earlier show would hide this one too soon.
    m_ElapseSeconds = 0;
    EntityManager& entities = GameEntry::Entity();
    if (m_Data->OwnerId != 0 && EntityExtension::GetGameEntity(entities, m_Data->OwnerId)) {
        EntityExtension::AttachEntity(entities, *this, m_Data->OwnerId);
    }
}

void Effect::OnAttachTo(EntityLogic* /*parentEntity*/, Transform* /*parentTransform*/) {
    if (!m_Data) {
        return;
    }
    transform()->SetLocalPosition(m_Data->LocalPosition);
    transform()->SetLocalRotation(Quaternion::Euler(m_Data->LocalEuler));
}

void Effect::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    m_ElapseSeconds += elapseSeconds;
    if (m_Data && m_Data->KeepTime() > 0 && m_ElapseSeconds >= m_Data->KeepTime()) {
        EntityExtension::HideEntity(GameEntry::Entity(), *this);
    }
}

}  // namespace Zandrel
