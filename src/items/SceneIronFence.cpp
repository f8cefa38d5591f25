/*
 * Supplies a fence's energy amount from the configuration and shows a hit effect just above the
 * fence's origin for the body; a bubble passes without one.
 */
#include "items/SceneIronFence.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "items/CurrentPlayer.h"
#include "items/ShowEffect.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int SceneIronFence::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubEnergy);
}

void SceneIronFence::IOnShowEff() {
    if (CurrentPlayerForm() == MyPlayerState::Body) {
        ShowEffectAt(EffectId::BarrierHit, transform()->Position() + ItemEffectLift);
    }
}

}  // namespace Zandrel
