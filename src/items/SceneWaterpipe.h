#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class Animator;
class GameObject;

// A water pipe that carries a bubble ahead: the character follows the pipe's "Sphere2" for a
// while and comes out at the distance along the track given by the local z of "TargetZ". The
// solid body runs past. Bound by the level reader to its scene object.
class SceneWaterpipe : public Behaviour, public ICheckPoint {
public:
    static constexpr const char* RideState = "Waterpipe1";
    static constexpr float RideFade = 0.2f;

    void Awake() override;

    // WaterpipePoint to a bubble, starting its ride; None to the body. Asking is the contact.
    CheckPointType IGetCheckPointTye() override;

    float TargetZ() const { return m_TargetZ; }

private:
    ObjectRef<GameObject> m_Sphere;
    ObjectRef<Animator> m_Animator;
    float m_TargetZ = 0;
};

}  // namespace Zandrel
