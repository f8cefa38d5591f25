/*
 * Strikes the victory pose, then stops the run, shuts the state machine down and schedules
 * success.
 */
#include "player/MyPlayerEndLineState.h"

#include "platform/framework/Log.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

void MyPlayerEndLineState::OnEnter(MyPlayerEntity* owner, Fsm& /*fsm*/) {
    Debug::Log("CheckEnd");
    owner->PlayAni_Victory1(0.4f);
    owner->CheckEndLine();
}

}  // namespace Zandrel
