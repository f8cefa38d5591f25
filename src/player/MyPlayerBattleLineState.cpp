/*
 * On entering, starts the idle animation before running the battle line check.
 */
#include "player/MyPlayerBattleLineState.h"

#include "player/MyPlayerEntity.h"

namespace Zandrel {

void MyPlayerBattleLineState::OnEnter(MyPlayerEntity* owner, Fsm& /*fsm*/) {
    owner->PlayAni_AttackStandIdle(0);
    owner->CheckBattleLine();
}

}  // namespace Zandrel
