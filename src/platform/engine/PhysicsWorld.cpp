#include "platform/engine/PhysicsWorld.h"

namespace Zandrel {

void PhysicsWorld::Step(float /*fixedDeltaSeconds*/) {}

}  // namespace Zandrel
