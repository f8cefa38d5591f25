#pragma once

#include <memory>

#include "platform/engine/Quaternion.h"
#include "player/MyPlayerFsm.h"
#include "player/PlayerEntity.h"

namespace Zandrel {

class Transform;

// The character the user controls, shown by the mode on its track root. Its state machine
// carries the phases (idle, running, battle line, dead, end line); its form switches between
// the solid body while a finger steers and the bubble cloud when it is lifted.
class MyPlayerEntity : public PlayerEntity {
public:
    static constexpr int ShowWaterCount = 6;
    static constexpr float ChaseGain = 30;
    static constexpr float TurnBlend = 0.1f;
    static constexpr float FailDelay = 1.65f;
    static constexpr float DeadShapeDelay = 0.5f;
    static constexpr float SuccessDelay = 1;
    static constexpr float WaterpipeSeconds = 1;

    void FixedUpdate() override;

    void CheckBattleLine();
    void CheckDead();
    void CheckEndLine();
    // Starts a change to the form; ignored while another change runs.
    void ChangeShowState(Zandrel::MyPlayerState state);
    void JudgeRepel();
    void JudgeAttack();
    // Carried through a water pipe to targetRootPos along the track.
    void CheckWaterpipe(Transform* follower, float targetRootPos);
    // Steers MoveDir towards FollowerPos and turns towards the track's heading.
    void FollowTarget(float dt);

    void OnDead() override;
    void OnBattle() override;
    void OnComplete() override;

    MyPlayerFsm* FSM() const { return m_FSM.get(); }
    bool IsChanging() const { return m_IsChange; }

    Zandrel::MyPlayerState MyPlayerState = Zandrel::MyPlayerState::Body;
    bool IsWaterpipe = false;

protected:
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown) override;
    Zandrel::MyPlayerState CurrentForm() const override { return MyPlayerState; }
    void OnTouchBoundary() override;

private:
    void SwitchForm();
    void LaunchRequestedState();
    // The rotation the root's world Euler angles stand for, worked out again only when they
    // change: on a straight stretch of track they stay put.
    Quaternion RootTurn(Vector3 euler);

    std::unique_ptr<MyPlayerFsm> m_FSM;
    bool m_IsChange = false;
    bool m_hasRootTurn = false;
    Vector3 m_rootTurnEuler;
    Quaternion m_rootTurn;
};

}  // namespace Zandrel
