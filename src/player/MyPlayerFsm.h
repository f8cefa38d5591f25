#pragma once

#include "core/KvFSM.h"
#include "player/PlayerState.h"

namespace Zandrel {

class MyPlayerEntity;

using MyPlayerFsmState = Kv::Fsm::KvFSMState<MyPlayerEntity, MyPlayerFState>;

// The character's state machine, made anew on every show with the player as its owner.
class MyPlayerFsm : public Kv::Fsm::KvFSM<MyPlayerEntity, MyPlayerFState> {
public:
    using KvFSM::KvFSM;

    static constexpr const char* DataKey_DeadReason = "DataKey_DeadReason";
    static constexpr int Event_ChangeState = 1000;
    static constexpr int Event_Pose = 1001;
};

struct MyPlayerFsmChangeStateEvent {
    MyPlayerFState State = MyPlayerFState::None;
};

}  // namespace Zandrel
