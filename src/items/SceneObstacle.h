#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class GameObject;

// Base of the obstacles; some carry an "AirDoor" that a bubble passes through.
class SceneObstacle : public Behaviour {
public:
    void Awake() override;

    virtual void OnBeCollected() {}
    // Deactivates the obstacle's object.
    void Inactive();
    // The door is shown exactly while it is closed.
    void OpenAirDoor(bool isOpen);

private:
    ObjectRef<GameObject> m_AirDoor;
};

}  // namespace Zandrel
