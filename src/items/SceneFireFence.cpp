/*
 * Supplies a fence's energy amount from the configuration and shows a burn effect, lifted by
 * ItemEffectLift above the fence's origin, when the player is in body form; in another form no
 * effect appears.
 */
#include "items/SceneFireFence.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "items/CurrentPlayer.h"
#include "items/ShowEffect.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int SceneFireFence::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubFireFence);
}

void SceneFireFence::IOnShowEff() {
    if (CurrentPlayerForm() == MyPlayerState::Body) {
        ShowEffectAt(EffectId::FireBurn, transform()->Position() + ItemEffectLift);
    }
}

}  // namespace Zandrel
