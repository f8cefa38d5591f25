/*
 * Runs the character the user steers, from show to the end of the level. OnShow resets the form
 * and builds a fresh state machine; after the game starts, FixedUpdate steers towards FollowerPos,
 * updates that machine and picks body or bubble form. An ending arrives as a value in State, which
 * FixedUpdate turns into a launch of the matching state; the dead and end line states call back
 * into CheckDead and CheckEndLine. Delayed callbacks that need the player hold an ObjectRef and
 * test it, because the player may be gone when they run.
 */
#include "player/MyPlayerEntity.h"

#include "core/GameEntry.h"
#include "flow/Game.h"
#include "flow/GameArgs.h"
#include "items/CameraFollower.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BlockPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SameBits.h"
#include "player/MyPlayerBattleLineState.h"
#include "player/MyPlayerDeadState.h"
#include "player/MyPlayerEndLineState.h"
#include "player/MyPlayerIdleState.h"
#include "player/MyPlayerMoveState.h"
#include "player/PlayerEntityData.h"
#include "player/PlayerEvents.h"
#include "player/PlayerRootEntity.h"

namespace Zandrel {

namespace {

constexpr float AttackSpeed = 4;
constexpr float AttackSeconds = 0.25f;
constexpr int HideWaterCount = -15;

// The player's endings carry no level numbers; the mode fills them in.
std::shared_ptr<GameResultArgs> Result(bool success) {
    auto result = MakePooledShared<GameResultArgs>(success);
    result->currentLevel = -1;
    result->nextLevel = -1;
    return result;
}

// The result is taken by value, so it lives in the coroutine's frame through the wait, after the
// caller has returned.
Routine DelaySuccess(std::shared_ptr<GameResultArgs> result) {
    co_await WaitForSeconds(MyPlayerEntity::SuccessDelay);
    Game::GetInstance()->SuccessGame(std::move(result));
}

// Null only when no active object carries the tag; a rig without the component is given one.
Zandrel::CameraFollower* FindCameraFollower() {
    GameObject* rig = Engine::Current()->FindActiveObjectWithTag("CameraFollower");
    if (!rig) {
        return nullptr;
    }
    auto* follower = rig->GetComponent<Zandrel::CameraFollower>();
    return follower ? follower : rig->AddComponent<Zandrel::CameraFollower>();
}

}  // namespace

void MyPlayerEntity::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    CameraFollower = FindCameraFollower();
    PlayerEntity::OnShow(userData);
    // Without data the show stops before the machine is built. On a first show m_FSM then stays
    // null, which FixedUpdate and OnTouchBoundary test for.
    if (!Data()) {
        return;
    }
    m_root = Data()->m_root;
    transform()->SetRotation(Quaternion::Identity());
    if (PlayerRootEntity* root = m_root.Get()) {
        root->AddRender(this);
    }
    if (Zandrel::CameraFollower* camera = CameraFollower.Get()) {
        camera->Target = gameObject();
        camera->SetViewPort(ViewPort::CPI);
    }
    // Reset before play resumes: an ending left in State by an earlier show would make FixedUpdate
    // launch that ending again.
    State = PlayerState::Idle;
    m_FSM = std::make_unique<MyPlayerFsm>(this);
    m_FSM->AddState(MyPlayerFState::Idle, std::make_shared<MyPlayerIdleState>());
    m_FSM->AddState(MyPlayerFState::Move, std::make_shared<MyPlayerMoveState>());
    m_FSM->AddState(MyPlayerFState::EndLine, std::make_shared<MyPlayerEndLineState>());
    m_FSM->AddState(MyPlayerFState::Dead, std::make_shared<MyPlayerDeadState>());
    m_FSM->AddState(MyPlayerFState::BattleLine, std::make_shared<MyPlayerBattleLineState>());
    m_FSM->LaunchWithState(MyPlayerFState::Idle);
    MyPlayerState = Zandrel::MyPlayerState::Body;
    // A change cut short in an earlier show would leave this set, and SwitchForm would then refuse
    // to change the form.
    m_IsChange = false;
    AddBubbleEntity(InitBubbleNum, this);
    // The mode learns of this player only a frame later, so the owner is given here.
    AddCurrentWaterCount(ShowWaterCount, this);
    CheckAndUpdateWaterLevel();
    GameEntry::Event().Fire<PlayerWaterChangeEvent>(this, ShowWaterCount,
                                                    ObjectRef<PlayerEntity>(this));
    if (PlayerRootEntity* root = m_root.Get()) {
        // With no node the target is null and FollowTarget leaves MoveDir alone.
        FollowerPos = root->EmptyNode() ? root->EmptyNode()->gameObject() : nullptr;
    }
}

void MyPlayerEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    PlayerEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    // Checked every frame: a fixed step does not run in every frame and would miss the key.
    if (Engine::Current()->GetKeyboard().GetKeyDown(KeyCode::Y)) {
        // The same upward speed that a spring or fan gives in PlayerContacts::Enter.
        MoveDir.y = JumpSpeed;
    }
}

void MyPlayerEntity::OnHide(bool isShutdown) {
    PlayerEntity::OnHide(isShutdown);
    // Only an object that still exists takes the water change and tells the listeners.
    if (gameObject()->IsDestroyed()) {
        return;
    }
    AddCurrentWaterCount(HideWaterCount, this);
    CheckAndUpdateWaterLevel();
    GameEntry::Event().Fire<PlayerWaterChangeEvent>(this, HideWaterCount,
                                                    ObjectRef<PlayerEntity>(this));
}

void MyPlayerEntity::FixedUpdate() {
    if (!Game::GetInstance()->GameStart || !m_FSM) {
        return;
    }
    // Once an ending is set, steering, the machine's update and form switching all stop. Returning
    // here also keeps ShowSkinNodeByBodyState from undoing the HideSkin call made at the battle
    // line.
    if (State == PlayerState::Dead || State == PlayerState::OverEndLine ||
        State == PlayerState::OverBattleLine) {
        LaunchRequestedState();
        return;
    }
    float dt = Engine::Current()->GetTime().FixedDeltaTime;
    // Steering comes first, so MoveDir is set before the machine's update, in which the running
    // state calls Move. The skin comes last, so it shows the form SwitchForm has just chosen.
    FollowTarget(dt);
    m_FSM->Update(dt);
    SwitchForm();
    Skin().ShowSkinNodeByBodyState(MyPlayerState);
}

void MyPlayerEntity::LaunchRequestedState() {
    // The battle line is the fallback branch, so this may be called only while State holds one of
    // the three endings, as FixedUpdate ensures.
    MyPlayerFState key = State == PlayerState::Dead          ? MyPlayerFState::Dead
                         : State == PlayerState::OverEndLine ? MyPlayerFState::EndLine
                                                             : MyPlayerFState::BattleLine;
    // FixedUpdate comes here on every step of an ending. Entering a state that is already current
    // would schedule its result a second time.
    if (m_FSM->CurrentStateKey() != key) {
        m_FSM->LaunchWithState(key);
    }
}

void MyPlayerEntity::FollowTarget(float /*dt*/) {
    GameObject* target = FollowerPos.Get();
    if (!target) {
        return;
    }
    Vector3 d = target->transform()->Position() - transform()->Position();
    // The speed grows with the gap: 0.1 units off to the side gives MoveDir.x = 3, and it shrinks
    // to 0 as the player closes in.
    MoveDir.x = ChaseGain * d.x;
    MoveDir.z = ChaseGain * d.z;
    // Height is steered only inside a pipe. Elsewhere MoveDir.y is left as it is, or a jump speed
    // set there would be overwritten on the next step.
    if (IsWaterpipe) {
        MoveDir.y = ChaseGain * d.y;
    }
    if (PlayerRootEntity* root = m_root.Get()) {
        // Each step covers a tenth of the turn that is left: of 10 degrees about 1 goes in the
        // first step and 0.9 in the second. The blend is per step, not per second, so a different
        // fixed step changes how fast the player turns.
        transform()->SetRotation(
            Quaternion::Nlerp(transform()->Rotation(), RootTurn(root->WordRotation), TurnBlend));
    }
}

Quaternion MyPlayerEntity::RootTurn(Vector3 euler) {
    // Without the flag, a first heading equal to the field's initial value would return m_rootTurn
    // before it was worked out.
    if (!m_hasRootTurn || !SameBits(euler, m_rootTurnEuler)) {
        m_hasRootTurn = true;
        m_rootTurnEuler = euler;
        m_rootTurn = Quaternion::Euler(euler);
    }
    return m_rootTurn;
}

// A body while a finger steers or a knock-back runs, bubbles otherwise.
void MyPlayerEntity::SwitchForm() {
    // A change that is under way finishes first; a finger lifted or put down meanwhile is picked
    // up on a later step, once m_IsChange is clear.
    if (State == PlayerState::Success || m_IsChange) {
        return;
    }
    PlayerRootEntity* root = m_root.Get();
    // A missing root counts as not held, so the form goes to bubbles.
    bool held = root && (root->IsRepel || root->IsTouch);
    if (!held && MyPlayerState == Zandrel::MyPlayerState::Body) {
        ChangeShowState(Zandrel::MyPlayerState::Bubble);
    } else if (held && MyPlayerState == Zandrel::MyPlayerState::Bubble) {
        ChangeShowState(Zandrel::MyPlayerState::Body);
    }
}

// MyPlayerState takes the new form at once, while the look follows in two stages: the outgoing
// form fades first, and its completion clears m_IsChange and starts the incoming one.
void MyPlayerEntity::ChangeShowState(Zandrel::MyPlayerState state) {
    if (state == MyPlayerState) {
        return;
    }
    MyPlayerState = state;
    m_IsChange = true;
    ObjectRef<MyPlayerEntity> self = this;
    if (state == Zandrel::MyPlayerState::Body) {
        auto bodyIn = [self] {
            if (MyPlayerEntity* player = self.Get()) {
                player->m_IsChange = false;
                player->ChangeBodyState(player->MyPlayerState);
            }
        };
        // Without a bubble to fade out nothing would ever finish the change.
        if (!HasShownBubble()) {
            bodyIn();
        } else {
            ChangeBubbleEntityState(Zandrel::MyPlayerState::Body, bodyIn);
        }
        return;
    }
    ChangeBodyState(state, [self] {
        if (MyPlayerEntity* player = self.Get()) {
            // The form is read again here rather than taken from the call. If CheckDead has asked
            // for the body while this change to bubbles was running, the bubbles are told Body.
            player->m_IsChange = false;
            player->ChangeBubbleEntityState(player->MyPlayerState);
        }
    });
}

void MyPlayerEntity::JudgeRepel() {
    PlayAni_Hit(0.4f);
    PlayerRootEntity* root = m_root.Get();
    if (!root) {
        return;
    }
    ObjectRef<MyPlayerEntity> self = this;
    root->SetRepel([self] {
        MyPlayerEntity* player = self.Get();
        // A player who died during the knock-back keeps the death pose instead of starting to run.
        if (player && player->State != PlayerState::Dead) {
            player->PlayAni_Run(0.2f);
        }
    });
}

void MyPlayerEntity::JudgeAttack() {
    if (Animator* animator = GetAnimator()) {
        animator->speed = AttackSpeed;
    }
    PlayAni_Attack1(0.2f);
    if (State == PlayerState::Dead) {
        return;
    }
    ObjectRef<MyPlayerEntity> self = this;
    // At four times the speed, these 0.25 s play about 1 s of the attack clip before the speed
    // returns to 1 and the run resumes.
    Game::GetInstance()->DelayToDo(AttackSeconds, [self] {
        if (MyPlayerEntity* player = self.Get()) {
            if (Animator* animator = player->GetAnimator()) {
                animator->speed = 1;
            }
            player->PlayAni_Run(0.2f);
        }
    });
}

// For WaterpipeSeconds the root is held while the player chases the pipe's follower, with height
// included because IsWaterpipe is set. Then the root is put at the exit and becomes the target
// again.
void MyPlayerEntity::CheckWaterpipe(Transform* follower, float targetRootPos) {
    IsWaterpipe = true;
    FollowerPos = follower ? follower->gameObject() : nullptr;
    if (PlayerRootEntity* root = m_root.Get()) {
        root->SetStop(true);
    }
    ObjectRef<MyPlayerEntity> self = this;
    Game::GetInstance()->DelayToDo(WaterpipeSeconds, [self, targetRootPos] {
        MyPlayerEntity* player = self.Get();
        PlayerRootEntity* root = player ? player->m_root.Get() : nullptr;
        if (!root) {
            return;
        }
        player->IsWaterpipe = false;
        // The root is moved while still held, so it sets off from the pipe's exit and not from
        // where it was stopped.
        root->SetPositon(targetRootPos);
        root->SetStop(false);
        player->FollowerPos = root->EmptyNode() ? root->EmptyNode()->gameObject() : nullptr;
    });
}

void MyPlayerEntity::CheckDead() {
    if (PlayerRootEntity* root = m_root.Get()) {
        root->SetStop(true);
    }
    ChangeShowState(Zandrel::MyPlayerState::Body);
    OnDead();
    // This runs inside the dead state's OnEnter, which afterwards uses only the owner and no
    // longer the machine.
    m_FSM->Shutdown();
}

// Three things happen on separate clocks: the camera loses its target at once, the body's death
// shape starts after 0.5 s and the failure is reported after 1.65 s.
void MyPlayerEntity::OnDead() {
    ObjectRef<MyPlayerEntity> self = this;
    Game* game = Game::GetInstance();
    game->DelayToDo(DeadShapeDelay, [self] {
        if (MyPlayerEntity* player = self.Get()) {
            player->DeadBlendShapesAni();
        }
    });
    if (Zandrel::CameraFollower* camera = CameraFollower.Get()) {
        camera->Target = nullptr;
    }
    std::shared_ptr<GameResultArgs> result = Result(false);
    // The callback holds the result and not the player, so the failure is reported even if the
    // player is gone by then.
    game->DelayToDo(FailDelay, [result] { Game::GetInstance()->FailGame(result); });
}

// Unlike the other two endings, this one leaves the state machine running and sets no timer for a
// result.
void MyPlayerEntity::CheckBattleLine() {
    if (PlayerRootEntity* root = m_root.Get()) {
        root->SetStop(true);
    }
    ChangeShowState(Zandrel::MyPlayerState::Body);
    if (Zandrel::CameraFollower* camera = CameraFollower.Get()) {
        camera->SetViewPort(ViewPort::Battle);
    }
    OnBattle();
    Skin().HideSkin();
}

void MyPlayerEntity::OnBattle() {
    GameEntry::Event().Fire<PlayerAttackEvent>(this, ObjectRef<PlayerEntity>(this), true, false);
    if (GameBase* mode = Game::GetInstance()->CurrentGame()) {
        // The success result goes to the mode together with the battle; without a current mode
        // only the attack event is sent.
        mode->Battle(Result(true));
    }
}

void MyPlayerEntity::CheckEndLine() {
    if (PlayerRootEntity* root = m_root.Get()) {
        root->SetStop(true);
    }
    // Must come before the machine is shut down and the result is scheduled only in the sense that
    // the pose is shown as a body; when the form is already Body the call does nothing.
    ChangeShowState(Zandrel::MyPlayerState::Body);
    OnComplete();
    m_FSM->Shutdown();
}

void MyPlayerEntity::OnComplete() {
    PlayerEntity::OnComplete();
    StartCoroutine(DelaySuccess(Result(true)));
}

// Reached from PlayerContacts::Enter. It launches the dead state directly instead of waiting for
// FixedUpdate to read State.
void MyPlayerEntity::OnTouchBoundary() {
    if (m_FSM) {
        m_FSM->LaunchWithState(MyPlayerFState::Dead);
    }
}

}  // namespace Zandrel
