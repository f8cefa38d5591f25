#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A warning bar on the track.
// Bound by the level reader to its scene object.
class SceneWarningBar : public Behaviour {};

}  // namespace Zandrel
