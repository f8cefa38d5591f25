/*
 * Reads the barrier's energy cost from the configuration and shows its hit effect at the barrier's
 * own position, raised by ItemEffectLift.
 */
#include "items/SceneBarrier.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "items/ShowEffect.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int SceneBarrier::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubEnergy);
}

void SceneBarrier::IOnShowEff() {
    ShowEffectAt(EffectId::BarrierHit, transform()->Position() + ItemEffectLift);
}

}  // namespace Zandrel
