#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A floating bubble that raises the energy.
// Bound by the level reader to its scene object.
class SceneBubble : public Behaviour {};

}  // namespace Zandrel
