/*
 * Gives the larger energy amount from the configuration, puts a glow on the player and shrinks the
 * tube's contents once it is used.
 */
#include "items/SceneTube.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "items/CurrentPlayer.h"
#include "items/ShowEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ConfigManager.h"
#include "platform/tween/Tweens.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

int SceneTube::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleAddEnergyBest);
}

void SceneTube::IOnSetActive(Vector3 /*pos*/) {
    // Set at once, so the tube counts as used during the 0.6 seconds of shrinking.
    m_IsDead = true;
    Transform* tube = transform();
    for (size_t i = 0; i < tube->ChildCount(); ++i) {
        // Scales the children and not the tube's own transform, which would shrink the whole tube.
        Tweens::Scale(tube->GetChild(i), Vector3::Zero(), ShrinkSeconds);
    }
}

void SceneTube::IOnShowEff() {
    if (MyPlayerEntity* player = CurrentPlayer()) {
        ShowEffectOn(EffectId::PickUpGlow, *player);
    }
}

}  // namespace Zandrel
