#pragma once

#include <array>
#include <memory>
#include <vector>

#include "data/Entity.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/PooledFunction.h"
#include "platform/engine/Vector3.h"
#include "player/PlayerSkinNodes.h"
#include "player/PlayerState.h"
#include "player/ShouldFeedbackEnter.h"

namespace Zandrel {

class BubbleEntityData;
class CameraFollower;
class CharacterController;
class Collider;
class GameObject;
class MyPlayerEntity;
class PlayerBody;
class PlayerEntityData;
class PlayerRootEntity;
class Transform;

// The character's base: movement through its character controller, the named animations,
// the energy with its growth stage and body shape, the bubble cloud and the reactions to the
// track items it touches.
class PlayerEntity : public Entity {
public:
    static constexpr const char* Ani_StandIdle = "Ani_Idle1";
    static constexpr const char* Ani_AttackIdle = "Ani_Idle2";
    static constexpr const char* Ani_Run = "Ani_Run1";
    static constexpr const char* Ani_Attack1 = "Ani_Attack1";
    static constexpr const char* Ani_Attack2 = "Ani_Attack2";
    static constexpr const char* Ani_Attack3 = "Ani_Attack3";
    static constexpr const char* Ani_Attack4 = "Ani_Attack4";
    static constexpr const char* Ani_Victory1 = "Ani_Victory1";
    static constexpr const char* Ani_Hit = "Ani_Hit1";
    static constexpr const char* Ani_Dead = "Ani_Death1";
    // The shop preview's idle and weapon-taking states ("idle3" is lower-case in the animator).
    static constexpr std::array<const char*, 2> _CachedAnimName = {"Ani_Idle1", "Ani_idle3"};
    static constexpr float ShopPreviewFade = 0.4f;
    // The energy never goes above this.
    static constexpr int MaxWaterCount = 15;
    // The Entity table id of the cloud's bubbles.
    static constexpr int BubbleTypeId = 2000;
    static constexpr float JumpSpeed = 8;
    // From the finishing blow until the run completes (and success a second later).
    static constexpr float VictorySeconds = 6.5f;
    // The finishing blow's animation.
    static constexpr int FinishingAttack = 4;
    // A boss hit shows on the player a moment later, at its chest.
    static constexpr float HitEffectDelay = 0.3f;
    static constexpr Vector3 HitEffectLift{0, 1.3f, 0};

    // Contacts of the player's collider with track items (see PlayerContacts).
    virtual void OnContactEnter(Collider* other);
    virtual void OnContactExit(Collider* other);
    void OnContactStay(Collider* other);
    virtual void OnDead() {}
    virtual void OnComplete() {}
    virtual void OnBattle() {}

    void OnTriggerEnter(Collider* other) override { OnContactEnter(other); }
    void OnTriggerStay(Collider* other) override { OnContactStay(other); }
    void OnTriggerExit(Collider* other) override { OnContactExit(other); }

    void PlayAni_StandIdle(float fade);
    void PlayAni_AttackStandIdle(float fade);
    void PlayAni_Run(float fade);
    void PlayAni_Victory1(float fade);
    void PlayAni_Hit(float fade);
    void PlayAni_Dead(float fade);
    void PlayAni_Attack1(float fade);
    // "Ani_Attack{index}".
    void PlayerAttackAni(int index, float fade);
    // The shop preview: the first and the second of _CachedAnimName, from their start.
    void ShowIdleAnim();
    void ShowTakeWeaponAnim();
    // One controller move by MoveDir, falling under Gravity unless carried by a pipe.
    void Move(float dt, bool isWaterpipe);
    // Left and Right give their anchors, anything else the top one.
    Transform* GetHUDPosition(HUDPlace place) const;

    // Changes the energy by change; new bubbles follow owner (this player when none). A count
    // that would reach 0 or below kills the player and is left as it was. Returns the new
    // count, 0 on death.
    int AddCurrentWaterCount(int change, MyPlayerEntity* owner = nullptr);
    void CheckAndUpdateWaterLevel();
    void SetCurrentWaterLevelIndex(int level);
    // Reshapes the body at the stage from before the caller re-evaluates it.
    void AddBlendShapes(bool isAdd, int count);
    // Dissolves the body in for Body, out otherwise; onComplete runs 0.1 s after the start.
    void ChangeBodyState(MyPlayerState state, PooledFunction<void()> onComplete = nullptr);
    void DeadBlendShapesAni();
    // The home form's reward: the grow-up effect, and +12 energy unless the player is at the top
    // stage.
    void Growup();
    // The energy effect of an item: shown is the number a pop-up would float.
    void JudgeTrigger(int shown, int count, bool isAdd, bool showHitEffect);

    void AddBubbleEntity(int count, MyPlayerEntity* follow);
    void ShowBubbleEntity(std::shared_ptr<BubbleEntityData> data);
    // Hides up to count bubbles, oldest first; stops at an id whose bubble is gone.
    void HideBubbleEntity(int count);
    // Fades every shown bubble in (Bubble) or out; onComplete runs once per bubble.
    void ChangeBubbleEntityState(MyPlayerState state, PooledFunction<void()> onComplete = nullptr);
    // How many of BubbleEntityIds still have their bubble.
    int ShownBubbleCount() const;
    // Whether any of them has, without counting the rest.
    bool HasShownBubble() const;

    // The battle form's attack button: ignored while an attack runs or when dead. The blow
    // that uses up the boss's hit points wins the level.
    void Attack();
    // A boss hit: the player dies when its damage taken reaches the stage's Hp. Once the boss
    // is beaten its late blows do not count, so the side that got there first decides.
    void BeHit(int damage);
    // What is left of the boss's and the player's hit points, 0..1.
    float GetBossProgress() const;
    float GetPlayerProgress() const;
    // Hp and Attack of the present stage's row; 0 without one.
    int GetCurHp() const;
    int GetCurAttack() const;

    void SetState(PlayerState state) { State = state; }
    PlayerRootEntity* Root() const { return m_root.Get(); }
    PlayerBody* GetBody() const { return m_Body.Get(); }
    // The hat and weapon it wears, and the shop's preview of them.
    PlayerSkinNodes& Skin() { return m_Skin; }
    CharacterController* GetCharacterController() const { return characterController.Get(); }
    // The scale the body has grown by; the bubble cloud rises with it.
    float AddScaleNum() const;
    int MaxEnergyCount() const { return m_MaxEnergyCount; }
    bool IsMagma() const { return m_IsMagma; }
    GameObject* FXHit2() const { return m_FXHit2.Get(); }
    const PlayerEntityData* Data() const { return m_Data.get(); }

    PlayerState State = PlayerState::Idle;
    Vector3 MoveDir;
    // The entity asset may set another with a "Gravity" preset.
    float Gravity = 10;
    // The point the player chases: the root's EmptyNode, or a water pipe's point.
    ObjectRef<GameObject> FollowerPos;
    ObjectRef<Zandrel::CameraFollower> CameraFollower;
    int InitBubbleNum = 0;
    ShouldFeedbackEnter OnShouldFeedbackEnter;
    int CurrentWaterCount = 0;
    int CurrentLeveIndex = 1;
    float WaterLevelProgress = 0;
    std::vector<int> BubbleEntityIds;
    // Number of the attack animation last played.
    int attackIndex = 1;

protected:
    void OnInit(const std::shared_ptr<EntityUserData>& userData) override;
    // Leaves Data() empty when the data is not a PlayerEntityData.
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown) override;

    // The form the player shows; the base has none.
    virtual MyPlayerState CurrentForm() const { return MyPlayerState::None; }
    // A boundary volume was touched.
    virtual void OnTouchBoundary() {}

    ObjectRef<PlayerRootEntity> m_root;

private:
    friend class PlayerContacts;

    void CrossFade(const char* state, float fade);
    void FireWaterChange(int count);
    void ReadGravity();
    bool BossBeaten() const;
    // The finishing blow: the battle form goes, and the run completes a while later.
    void Win();
    MyPlayerEntity* DefaultOwner();

    std::shared_ptr<PlayerEntityData> m_Data;
    ObjectRef<Zandrel::CharacterController> characterController;
    ObjectRef<PlayerBody> m_Body;
    PlayerSkinNodes m_Skin{*this};
    ObjectRef<GameObject> m_HudTop;
    ObjectRef<GameObject> m_HudLeft;
    ObjectRef<GameObject> m_HudRight;
    ObjectRef<GameObject> m_FXHit2;
    // The stage costs, read into the same buffer at every energy change.
    std::vector<int> m_LevelCosts;
    int m_MaxEnergyCount = MaxWaterCount;
    bool m_IsMagma = false;
    // Damage dealt to the boss and taken from it in this level.
    int m_BossSubHp = 0;
    int m_PlayerSubHp = 0;
    // An attack runs; presses wait for it to end.
    bool m_IsAttack = false;
};

}  // namespace Zandrel
