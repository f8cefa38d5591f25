#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A fire fence that costs energy in either form.
// Bound by the level reader to its scene object.
class SceneFireFence : public Behaviour {};

}  // namespace Zandrel
