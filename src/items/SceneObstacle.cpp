/*
 * Finds an optional air door by name in Awake and shows or hides it on request. A subclass that
 * overrides Awake must call this one, or OpenAirDoor does nothing.
 */
#include "items/SceneObstacle.h"

#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"

namespace Zandrel {

void SceneObstacle::Awake() {
    m_AirDoor = FindChildByChild(gameObject(), "AirDoor");
}

void SceneObstacle::Inactive() {
    gameObject()->SetActive(false);
}

void SceneObstacle::OpenAirDoor(bool isOpen) {
    if (GameObject* door = m_AirDoor.Get()) {
        door->SetActive(!isOpen);
    }
}

}  // namespace Zandrel
