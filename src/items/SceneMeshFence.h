#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A mesh fence on the track.
// Bound by the level reader to its scene object.
class SceneMeshFence : public Behaviour {};

}  // namespace Zandrel
