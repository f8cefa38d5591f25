#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class GameObject;

// A floor button that the solid body presses: the blue cap sinks and turns green, and the
// button's "Bridge" swings down ahead across the track. A bubble floats over it.
// Bound by the level reader to its scene object.
class SceneButton : public Behaviour, public ICheckPoint {
public:
    static constexpr float PressSeconds = 0.2f;
    static constexpr float BridgeSeconds = 0.3f;
    static constexpr float BridgeDownX = -90;

    void Awake() override;

    // ButtonPoint to the body, pressing the button; None to a bubble. Asking is the contact.
    CheckPointType IGetCheckPointTye() override;

private:
    void Press();
    void PressBlueBtn();
    void LowerBridge();

    ObjectRef<GameObject> m_BlueBtn;
    ObjectRef<GameObject> m_GreenBtn;
    ObjectRef<GameObject> m_Bridge;
};

}  // namespace Zandrel
