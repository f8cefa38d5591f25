#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// The level's boss at the end of the track.
// Bound by the level reader to its scene object.
class SceneBoss : public Behaviour {};

}  // namespace Zandrel
