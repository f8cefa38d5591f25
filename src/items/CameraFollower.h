#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// The camera rig that follows the character.
// Bound by the level reader to its scene object.
class CameraFollower : public Behaviour {};

}  // namespace Zandrel
