#pragma once

#include "player/MyPlayerFsm.h"

namespace Zandrel {

// Stands idle until the run starts.
class MyPlayerIdleState : public MyPlayerFsmState {
public:
    void OnEnter(MyPlayerEntity* owner, Fsm& fsm) override;
    void OnUpdate(MyPlayerEntity* owner, Fsm& fsm, float dt) override;
};

}  // namespace Zandrel
