#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// Spikes that hurt only the solid body.
// Bound by the level reader to its scene object.
class ScenePricks : public Behaviour {};

}  // namespace Zandrel
