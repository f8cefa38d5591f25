#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// The end line of the run: the character finishes here.
// Bound by the level reader to its scene object.
class SceneEndLine : public Behaviour {};

}  // namespace Zandrel
