#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A tube that raises the energy more than a bubble.
// Bound by the level reader to its scene object.
class SceneTube : public Behaviour {};

}  // namespace Zandrel
