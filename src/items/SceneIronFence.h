#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// An iron fence that hurts only the solid body.
// Bound by the level reader to its scene object.
class SceneIronFence : public Behaviour {};

}  // namespace Zandrel
