#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"

namespace Zandrel {

// The battle line: past it the character stops and fights the boss.
// Bound by the level reader to its scene object.
class SceneBattleLine : public Behaviour, public ICheckPoint {
public:
    CheckPointType IGetCheckPointTye() override { return CheckPointType::BattlePoint; }
};

}  // namespace Zandrel
