#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A fan that throws the character upwards.
// Bound by the level reader to its scene object.
class SceneFan : public Behaviour {};

}  // namespace Zandrel
