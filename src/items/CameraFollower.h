#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace Zandrel {

// The camera rig that follows the character. Bound by the level reader to the object tagged
// "CameraFollower".
class CameraFollower : public Behaviour {
public:
    // The background colour the camera eases to; the level's theme sets it.
    Color TargetBackgroundColor = Color::White();
};

}  // namespace Zandrel
