/*
 * Answers the contact question and presses the button as part of the answer. Awake looks up the
 * two caps and the bridge by name and shows the blue cap. When the body asks, Press starts two
 * independent tweens, one sinking the cap and one turning the bridge, and the end of the first
 * swaps blue for green.
 */
#include "items/SceneButton.h"

#include "items/CurrentPlayer.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace Zandrel {

void SceneButton::Awake() {
    m_BlueBtn = FindChildByChild(gameObject(), "BlueBtn");
    m_GreenBtn = FindChildByChild(gameObject(), "GreenBtn");
    m_Bridge = FindChildByChild(gameObject(), "Bridge");
    if (GameObject* blue = m_BlueBtn.Get()) {
        blue->SetActive(true);
    }
    if (GameObject* green = m_GreenBtn.Get()) {
        green->SetActive(false);
    }
}

CheckPointType SceneButton::IGetCheckPointTye() {
    // The form is tested before Press, so a question asked in another form leaves the cap and the
    // bridge alone.
    if (CurrentPlayerForm() != MyPlayerState::Body) {
        return CheckPointType::None;
    }
    Press();
    return CheckPointType::ButtonPoint;
}

void SceneButton::Press() {
    PressBlueBtn();
    LowerBridge();
}

// The cap turns green once it is down. A press again starts over from where the cap is, so
// the earlier press must not turn it green early.
void SceneButton::PressBlueBtn() {
    GameObject* blue = m_BlueBtn.Get();
    if (!blue) {
        return;
    }
    Tweens::Kill(blue->transform());
    Vector3 pressed = blue->transform()->LocalPosition();
    // Local x and z are kept, so the cap sinks straight down to local height 0.
    pressed.y = 0;
    // The tween may finish after either cap is gone, so the callback keeps references and checks
    // each one by itself.
    ObjectRef<GameObject> shownBlue = blue;
    ObjectRef<GameObject> shownGreen = m_GreenBtn;
    Tweens::LocalMove(blue->transform(), pressed, PressSeconds)
        ->OnComplete([shownBlue, shownGreen] {
            if (GameObject* cap = shownBlue.Get()) {
                cap->SetActive(false);
            }
            if (GameObject* green = shownGreen.Get()) {
                green->SetActive(true);
            }
        });
}

void SceneButton::LowerBridge() {
    if (GameObject* bridge = m_Bridge.Get()) {
        // Ends an earlier swing first, so a repeated press doesn't leave two tweens turning the
        // same bridge.
        Tweens::Kill(bridge->transform());
        Tweens::LocalRotate(bridge->transform(), {BridgeDownX, 0, 0}, BridgeSeconds);
    }
}

}  // namespace Zandrel
