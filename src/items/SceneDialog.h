#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A tutorial dialog box that asks to hold or release the finger.
// Bound by the level reader to its scene object.
class SceneDialog : public Behaviour {};

}  // namespace Zandrel
