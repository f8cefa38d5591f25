#pragma once

#include "player/MyPlayerFsm.h"

namespace Zandrel {

// The character died; the level fails shortly after.
class MyPlayerDeadState : public MyPlayerFsmState {
public:
    void OnEnter(MyPlayerEntity* owner, Fsm& fsm) override;
};

}  // namespace Zandrel
