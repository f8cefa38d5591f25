#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class GameObject;

// A spring that throws the solid body upwards; a bubble floats over it. Its button
// "SpringBtn" pops up when it throws. Bound by the level reader to its scene object.
class SceneSping : public Behaviour, public ICheckPoint {
public:
    static constexpr float PressedY = 0.6f;
    static constexpr float PressSeconds = 0.2f;

    void Awake() override;

    // SpringPoint to the body, pressing the spring; None to a bubble. Asking is the contact.
    CheckPointType IGetCheckPointTye() override;
    // Moves the button's local y to PressedY over PressSeconds.
    void PressSpringBtn();

private:
    ObjectRef<GameObject> m_SpringBtn;
};

}  // namespace Zandrel
