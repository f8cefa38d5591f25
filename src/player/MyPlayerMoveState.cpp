/*
 * Moves the player on each update and answers items met on the way with a knock-back or an attack.
 * It listens to the owner's feedback event only between OnEnter and OnExit.
 */
#include "player/MyPlayerMoveState.h"

#include "flow/Game.h"
#include "items/ItemContracts.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

void MyPlayerMoveState::OnEnter(MyPlayerEntity* owner, Fsm& /*fsm*/) {
    m_Owner = owner;
    owner->PlayAni_Run(0.2f);
    m_FeedbackHandler = owner->OnShouldFeedbackEnter.Add(
        [this](IShouldFeedback* item) { Player_OnShouldFeedbaclEnter(item); });
}

void MyPlayerMoveState::OnUpdate(MyPlayerEntity* owner, Fsm& /*fsm*/, float dt) {
    if (Game::GetInstance()->GameStart) {
        owner->Move(dt, owner->IsWaterpipe);
    }
}

void MyPlayerMoveState::OnExit(MyPlayerEntity* owner, Fsm& /*fsm*/, bool /*isShutdown*/) {
    // The handler captures this state, so it must go on exit; otherwise items would still trigger
    // reactions, and entering again would add a second handler.
    owner->OnShouldFeedbackEnter.Remove(m_FeedbackHandler);
}

void MyPlayerMoveState::Player_OnShouldFeedbaclEnter(IShouldFeedback* item) {
    bool body = m_Owner->MyPlayerState == MyPlayerState::Body;
    if (item->IGetItemType() == ItemType::Barrier) {
        m_Owner->JudgeRepel();
    } else if (item->IGetItemType() == ItemType::IronFence) {
        // Bubbles pass an iron fence without a knock-back, while a barrier stops both forms.
        if (body) {
            m_Owner->JudgeRepel();
        }
    } else if (item->IGetItemType() == ItemType::Musketeer && body) {
        m_Owner->JudgeAttack();
    }
}

}  // namespace Zandrel
