#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A floor button that lowers its bridge.
// Bound by the level reader to its scene object.
class SceneButton : public Behaviour {};

}  // namespace Zandrel
