#pragma once

#include "player/MyPlayerFsm.h"

namespace Zandrel {

class IShouldFeedback;

// Runs: moves the player every step and reacts to items that ask for feedback.
class MyPlayerMoveState : public MyPlayerFsmState {
public:
    void OnEnter(MyPlayerEntity* owner, Fsm& fsm) override;
    void OnUpdate(MyPlayerEntity* owner, Fsm& fsm, float dt) override;
    void OnExit(MyPlayerEntity* owner, Fsm& fsm, bool isShutdown) override;

private:
    // The item's type is asked anew for each test: items may act on being asked.
    void Player_OnShouldFeedbaclEnter(IShouldFeedback* item);

    MyPlayerEntity* m_Owner = nullptr;
    int m_FeedbackHandler = 0;
};

}  // namespace Zandrel
