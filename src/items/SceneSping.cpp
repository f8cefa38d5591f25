/*
 * Answers the contact question with a spring point for the body and moves the button as it does
 * so. Any other form gets None and leaves the button still.
 */
#include "items/SceneSping.h"

#include "items/CurrentPlayer.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace Zandrel {

void SceneSping::Awake() {
    m_SpringBtn = FindChildByChild(gameObject(), "SpringBtn");
}

CheckPointType SceneSping::IGetCheckPointTye() {
    if (CurrentPlayerForm() != MyPlayerState::Body) {
        return CheckPointType::None;
    }
    PressSpringBtn();
    return CheckPointType::SpringPoint;
}

void SceneSping::PressSpringBtn() {
    GameObject* button = m_SpringBtn.Get();
    // Without a button the movement is skipped, but the caller still answers SpringPoint.
    if (!button) {
        return;
    }
    Transform* moving = button->transform();
    Vector3 pressed = moving->LocalPosition();
    // Replaces just the height, so the button keeps its local x and z.
    pressed.y = PressedY;
    Tweens::LocalMove(moving, pressed, PressSeconds);
}

}  // namespace Zandrel
