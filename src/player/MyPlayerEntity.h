#pragma once

#include "data/Entity.h"

namespace Zandrel {

// The player character, shown by the mode on its track root.
class MyPlayerEntity : public Entity {};

}  // namespace Zandrel
