#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// Magma that drains the energy while the character stands in it.
// Bound by the level reader to its scene object.
class SceneMagma : public Behaviour {};

}  // namespace Zandrel
