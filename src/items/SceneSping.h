#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A spring that throws the character upwards.
// Bound by the level reader to its scene object.
class SceneSping : public Behaviour {};

}  // namespace Zandrel
