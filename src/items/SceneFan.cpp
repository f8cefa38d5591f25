#include "items/SceneFan.h"

#include "items/CurrentPlayer.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

void SceneFan::Awake() {
    m_FanBlade = FindChildByChild(gameObject(), "FanBlade");
}

// About the fan's own up axis, in world space, so a tilted fan spins in its own plane.
void SceneFan::FixedUpdate() {
    GameObject* blade = m_FanBlade.Get();
    if (!blade) {
        return;
    }
    Transform* turning = blade->transform();
    turning->SetRotation(Quaternion::AngleAxis(m_RotateSpeed, transform()->Up()) *
                         turning->Rotation());
}

CheckPointType SceneFan::IGetCheckPointTye() {
    return CurrentPlayerForm() == MyPlayerState::Bubble ? CheckPointType::FanPoint
                                                        : CheckPointType::None;
}

}  // namespace Zandrel
