#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// Money on the track that adds gold.
// Bound by the level reader to its scene object.
class SceneMoney : public Behaviour {};

}  // namespace Zandrel
