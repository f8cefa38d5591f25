/*
 * Plays an attack animation from the start and leaves the track after the first contact. Awake
 * takes the side from the object's name, which later decides the flight's direction. The first
 * IGetItemType call starts FlyAway, whose tween switches the object off at its end, while
 * IOnSetActive merely marks it dead.
 */
#include "items/SceneNpc.h"

#include <array>

#include <optional>

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "items/CurrentPlayer.h"
#include "items/NumberInName.h"
#include "items/SceneAnimator.h"
#include "items/ShowEffect.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

void SceneNpc::Awake() {
    std::optional<int> side = NumberInName(*gameObject(), "NPC");
    // An empty optional never equals 1, so a name without a number counts as right, as does any
    // number but 1.
    m_IsLeft = side == 1;
    if (Animator* animator = SceneAnimator(*gameObject())) {
        animator->CrossFade(AttackState, AttackFade);
    }
}

ItemType SceneNpc::IGetItemType() {
    // Asking for the type has this side effect, so the flag keeps repeated questions from starting
    // a second flight.
    if (!m_IsFlying) {
        FlyAway();
    }
    return ItemType::Musketeer;
}

int SceneNpc::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubEnergyMusketeer);
}

void SceneNpc::IOnSetActive(Vector3 /*pos*/) {
    m_IsDead = true;
}

// The body strikes back instead.
void SceneNpc::IOnShowEff() {
    MyPlayerEntity* player = CurrentPlayer();
    if (player && player->MyPlayerState == MyPlayerState::Bubble) {
        ShowEffectOn(EffectId::NpcSplash, *player);
    }
}

Vector3 SceneNpc::FlyDirection() const {
    const Transform* self = transform();
    // Left gives 60 degrees about up and then -30 about forward; right gives -60 and then 30, the
    // mirror image.
    const float angle = m_IsLeft ? FlyAngle : -FlyAngle;
    Vector3 away = Quaternion::AngleAxis(angle, self->Up()) * (-self->Forward());
    return Quaternion::AngleAxis(-angle / 2, self->Forward()) * away;
}

void SceneNpc::FlyAway() {
    m_IsFlying = true;
    Debug::Log(Format("{0}", m_IsLeft));
    Transform* self = transform();
    const Vector3 from = self->Position();
    const Vector3 direction = FlyDirection();
    ObjectRef<GameObject> object = gameObject();
    // Both points lie on one line from the starting position, 20 and 30 units out, so the flight
    // is straight. They are fixed here, before the tween moves the object.
    const std::array<Vector3, 2> path = {from + direction * FlyNear, from + direction * FlyFar};
    Tweens::Path(self, path, FlySeconds)->OnComplete([object] {
        if (GameObject* npc = object.Get()) {
            npc->SetActive(false);
        }
    });
}

}  // namespace Zandrel
