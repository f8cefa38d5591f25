#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A barrier that costs energy in either form.
// Bound by the level reader to its scene object.
class SceneBarrier : public Behaviour {};

}  // namespace Zandrel
