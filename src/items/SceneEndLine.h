#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"

namespace Zandrel {

// The end line of the run. Bound by the level reader to its scene object.
class SceneEndLine : public Behaviour, public ICheckPoint {
public:
    CheckPointType IGetCheckPointTye() override { return CheckPointType::EndPoint; }
};

}  // namespace Zandrel
