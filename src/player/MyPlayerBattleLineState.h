#pragma once

#include "player/MyPlayerFsm.h"

namespace Zandrel {

// Stopped at the battle line; the fight goes on from here.
class MyPlayerBattleLineState : public MyPlayerFsmState {
public:
    void OnEnter(MyPlayerEntity* owner, Fsm& fsm) override;
};

}  // namespace Zandrel
