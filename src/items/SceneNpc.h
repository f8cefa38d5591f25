#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A musketeer that shoots at the character.
// Bound by the level reader to its scene object.
class SceneNpc : public Behaviour {};

}  // namespace Zandrel
