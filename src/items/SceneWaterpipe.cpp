/*
 * Starts a bubble's ride through the pipe when asked for the contact type. Awake gathers the
 * sphere, the animator and the exit distance, and the question hands the sphere and distance to
 * the player.
 */
#include "items/SceneWaterpipe.h"

#include "items/CurrentPlayer.h"
#include "items/SceneAnimator.h"
#include "platform/engine/Animator.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

void SceneWaterpipe::Awake() {
    m_Sphere = FindChildByChild(gameObject(), "Sphere2");
    m_Animator = SceneAnimator(*gameObject());
    // Read once here; without a "TargetZ" child the distance stays 0.
    if (Transform* target = FindChildByChild(transform(), "TargetZ")) {
        m_TargetZ = target->LocalPosition().z;
    }
}

CheckPointType SceneWaterpipe::IGetCheckPointTye() {
    MyPlayerEntity* player = CurrentPlayer();
    if (!player || player->MyPlayerState != MyPlayerState::Bubble) {
        return CheckPointType::None;
    }
    if (Animator* animator = m_Animator.Get()) {
        animator->CrossFade(RideState, RideFade);
    }
    GameObject* sphere = m_Sphere.Get();
    // A missing sphere is passed on as null, and the answer is still WaterpipePoint.
    player->CheckWaterpipe(sphere ? sphere->transform() : nullptr, m_TargetZ);
    return CheckPointType::WaterpipePoint;
}

}  // namespace Zandrel
