#pragma once

#include "player/MyPlayerFsm.h"

namespace Zandrel {

// Past the end line: the victory pose, then the level succeeds.
class MyPlayerEndLineState : public MyPlayerFsmState {
public:
    void OnEnter(MyPlayerEntity* owner, Fsm& fsm) override;
};

}  // namespace Zandrel
