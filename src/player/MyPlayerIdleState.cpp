/*
 * Plays the standing animation and switches to the move state on the first update that finds the
 * game started and no death or finish.
 */
#include "player/MyPlayerIdleState.h"

#include "flow/Game.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

void MyPlayerIdleState::OnEnter(MyPlayerEntity* owner, Fsm& /*fsm*/) {
    owner->PlayAni_StandIdle(0);
}

void MyPlayerIdleState::OnUpdate(MyPlayerEntity* owner, Fsm& fsm, float /*dt*/) {
    if (owner->State != PlayerState::Dead && owner->State != PlayerState::OverEndLine &&
        Game::GetInstance()->GameStart) {
        ChangeState(fsm, MyPlayerFState::Move);
    }
}

}  // namespace Zandrel
