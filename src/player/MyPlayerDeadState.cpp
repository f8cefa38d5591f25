/*
 * Stops the run and schedules the level's failure, then plays the death animation.
 */
#include "player/MyPlayerDeadState.h"

#include "player/MyPlayerEntity.h"

namespace Zandrel {

void MyPlayerDeadState::OnEnter(MyPlayerEntity* owner, Fsm& /*fsm*/) {
    owner->CheckDead();
    owner->PlayAni_Dead(0.4f);
}

}  // namespace Zandrel
