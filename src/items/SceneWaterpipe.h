#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A water pipe that carries the character ahead.
// Bound by the level reader to its scene object.
class SceneWaterpipe : public Behaviour {};

}  // namespace Zandrel
