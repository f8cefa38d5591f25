/*
 * Builds pooled data for an effect and hands it to the entity system, either at a fixed position
 * or tied to an owner.
 */
#include "items/ShowEffect.h"

#include <memory>

#include "core/GameEntry.h"
#include "data/Entity.h"
#include "data/EntityExtension.h"
#include "items/Effect.h"
#include "items/EffectEntityData.h"
#include "platform/engine/BlockPool.h"

namespace Zandrel {

namespace {

// Replaced by the owner's origin once the effect hangs under its owner.
constexpr Vector3 OwnedPosition{0, 1, 0};

}  // namespace

void ShowEffectAt(int typeId, Vector3 position) {
    auto data = MakePooledShared<EffectEntityData>(typeId);
    data->SetPosition(position);
    // The data is moved into the call, so it must be filled in completely before this line.
    EntityExtension::ShowEffect(GameEntry::Entity(), std::move(data));
}

void ShowEffectOn(int typeId, const Entity& owner) {
    auto data = MakePooledShared<EffectEntityData>(typeId);
    data->SetPosition(OwnedPosition);
    // The owner is recorded by its id, so the data holds no pointer to the entity.
    data->OwnerId = owner.Id();
    EntityExtension::ShowEffect(GameEntry::Entity(), std::move(data));
}

}  // namespace Zandrel
