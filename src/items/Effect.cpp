#include "items/Effect.h"

#include "core/GameEntry.h"
#include "data/EntityExtension.h"
#include "items/EffectEntityData.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

void Effect::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    // The base places the effect and hangs it under its owner, when it has one.
    Entity::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<EffectEntityData>(userData);
    if (!m_Data) {
        return;
    }
    m_ElapseSeconds = 0;
}

void Effect::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    m_ElapseSeconds += elapseSeconds;
    if (m_Data && m_Data->KeepTime() > 0 && m_ElapseSeconds >= m_Data->KeepTime()) {
        EntityExtension::HideEntity(GameEntry::Entity(), *this);
    }
}

}  // namespace Zandrel
