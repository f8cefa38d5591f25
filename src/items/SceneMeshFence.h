#pragma once

#include "items/ItemContracts.h"
#include "items/SceneObstacle.h"

namespace Zandrel {

// A mesh fence that costs nothing: its air door is shown to the solid body and hidden while a
// bubble passes. Bound by the level reader to its scene object.
class SceneMeshFence : public SceneObstacle, public ISetAirDoor {
public:
    void IOnSetActive(bool isOpen) override { OpenAirDoor(isOpen); }
};

}  // namespace Zandrel
