#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class GameObject;

// A fan that throws a bubble upwards; the solid body runs over it. Its blade "FanBlade" turns
// all the time. Bound by the level reader to its scene object.
class SceneFan : public Behaviour, public ICheckPoint {
public:
    void Awake() override;
    void FixedUpdate() override;

    // FanPoint to a bubble, None to the body.
    CheckPointType IGetCheckPointTye() override;

    // Degrees per physics step.
    float m_RotateSpeed = 5;

private:
    ObjectRef<GameObject> m_FanBlade;
};

}  // namespace Zandrel
