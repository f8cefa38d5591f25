/*
 * Runs the character from show to hide: moves it through its controller, plays its animations and
 * keeps its energy, growth stage and battle damage. An energy change goes in a fixed order: the
 * count and its bubbles, the body shape at the old stage, the new stage and progress, then the
 * event that tells others. Battle damage is summed upwards for both sides and held against the
 * boss's hit points in the config and the player's in the stage table. OnInit finds the child
 * objects that OnShow relies on, and OnHide clears the counters of the run.
 */
#include "player/PlayerEntity.h"

#include <algorithm>

#include "bridge/NativeComponent.h"
#include "core/GameEntry.h"
#include "core/MathUtil.h"
#include "data/ConfigKeys.h"
#include "data/DRWaterLevel.h"
#include "data/DataTableHelper.h"
#include "data/EntityExtension.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "items/ShowEffect.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BlockPool.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Presets.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "player/BubbleEntity.h"
#include "player/BubbleEntityData.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerBody.h"
#include "player/PlayerContacts.h"
#include "player/PlayerEntityData.h"
#include "player/PlayerEvents.h"
#include "player/WaterLevelTable.h"
#include "ui/HUDComponent.h"

namespace Zandrel {

namespace {

constexpr int GrowupCount = 12;
// Upper end of the stage handed to the body shape. The level itself is bounded by the table's row
// count, so with seven rows level 7 is still shaped as 5.
constexpr int MaxStage = 5;

// The entity asset cannot give the player its controller; this one stands on the object's
// origin, two units tall.
CharacterController* EnsureController(GameObject& player) {
    if (auto* controller = player.GetComponent<CharacterController>()) {
        return controller;
    }
    auto* controller = player.AddComponent<CharacterController>();
    controller->Center = {0, 1, 0};
    controller->Radius = 0.5f;
    controller->Height = 2;
    return controller;
}

constexpr const char* GravityPreset = "Gravity";

// The first presets holding key on the object or below it, depth first.
const Presets* FindPresets(const GameObject& object, std::string_view key) {
    // Presets that lack the key do not end the search: the children are asked next, each one's
    // whole subtree before its sibling.
    if (const auto* presets = object.GetComponent<Presets>(); presets && presets->Has(key)) {
        return presets;
    }
    const Transform* transform = object.transform();
    for (size_t i = 0; i < transform->ChildCount(); ++i) {
        if (const Presets* found = FindPresets(*transform->GetChild(i)->gameObject(), key)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void PlayerEntity::OnInit(const std::shared_ptr<EntityUserData>& userData) {
    Entity::OnInit(userData);
    // What it runs into can tell the character from anything else that moves.
    gameObject()->SetLayer(Layers::NameToLayer(Layers::PlayerLayerName));
    characterController = EnsureController(*gameObject());
    m_HudTop = FindChildByChild(gameObject(), "hudTop");
    m_HudLeft = FindChildByChild(gameObject(), "hudLeft");
    m_HudRight = FindChildByChild(gameObject(), "hudRight");
    m_FXHit2 = FindChildByChild(gameObject(), "FX_Hit2");
    m_Body = gameObject()->AddComponent<PlayerBody>();
    if (!GetAnimator()) {
        Log::Warning("The player's model has no animator; it plays no animation.");
    }
    ReadGravity();
}

void PlayerEntity::ReadGravity() {
    const Presets* presets = FindPresets(*gameObject(), GravityPreset);
    if (!presets) {
        return;
    }
    // The fallback of -1 lies below the accepted range, so a lookup that yields it ends in the
    // same warning as a negative number. A preset of 0 is accepted and adds no fall speed.
    const float gravity = presets->GetFloat(GravityPreset, -1);
    if (gravity < 0) {
        Log::Warning("{0}: \"{1}\" must be a number of 0 or more; the player keeps {2}.",
                     AssetUtility::GetEntityAsset(EntityAssetName()), GravityPreset, Gravity);
        return;
    }
    Gravity = gravity;
}

void PlayerEntity::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    Entity::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<PlayerEntityData>(userData);
    if (!m_Data) {
        Log::Error("The player's entity data is not a PlayerEntityData.");
        return;
    }
    InitBubbleNum = m_Data->InitBubbleNum;
    // Rows are numbered from 1, so the row count is also the index of the top row. Its LevelUpCost
    // becomes a second energy cap beside MaxWaterCount.
    const DRWaterLevel* top =
        DataTableHelper::GetDRWaterLevelByIndex(DataTableHelper::GetWaterLevelCount());
    m_MaxEnergyCount = top ? top->LevelUpCost : MaxWaterCount;
    if (GameObject* hit = m_FXHit2.Get()) {
        hit->SetActive(false);
    }
    GameObject* hudTop = m_HudTop.Get();
    if (PlayerBody* body = m_Body.Get()) {
        body->InitBodyPartial(hudTop ? hudTop->transform() : nullptr);
    }
    m_Skin.InitShopSkinNode();
}

void PlayerEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (State == PlayerState::Dead || State == PlayerState::OverEndLine) {
        return;
    }
    if (Engine::Current()->GetKeyboard().GetKeyDown(KeyCode::R)) {
        GameEntry::User().Clear();
        Game::GetInstance()->CompleteGame(std::make_shared<GameResultArgs>(false));
    }
}

void PlayerEntity::OnHide(bool isShutdown) {
    Entity::OnHide(isShutdown);
    if (PlayerBody* body = m_Body.Get()) {
        body->ResetBodyPartial();
    }
    // OnShow sets none of the values below, so the next show depends on this reset to begin at the
    // origin with no energy, no damage and stage 1.
    MoveDir = Vector3::Zero();
    transform()->SetPosition(Vector3::Zero());
    CurrentWaterCount = 0;
    CurrentLeveIndex = 1;
    WaterLevelProgress = 0;
    m_BossSubHp = 0;
    m_PlayerSubHp = 0;
    m_IsAttack = false;
    attackIndex = 1;
}

void PlayerEntity::OnContactEnter(Collider* other) {
    PlayerContacts::Enter(*this, other);
}

void PlayerEntity::OnContactStay(Collider* other) {
    PlayerContacts::Stay(*this, other);
}

void PlayerEntity::OnContactExit(Collider* other) {
    PlayerContacts::Exit(*this, other);
}

void PlayerEntity::CrossFade(const char* state, float fade) {
    if (Animator* animator = m_Animator.Get()) {
        animator->CrossFade(state, fade);
    }
}

void PlayerEntity::PlayAni_StandIdle(float fade) {
    CrossFade(Ani_StandIdle, fade);
}

void PlayerEntity::PlayAni_AttackStandIdle(float fade) {
    CrossFade(Ani_AttackIdle, fade);
}

void PlayerEntity::PlayAni_Run(float fade) {
    CrossFade(Ani_Run, fade);
}

void PlayerEntity::PlayAni_Victory1(float fade) {
    CrossFade(Ani_Victory1, fade);
}

void PlayerEntity::PlayAni_Hit(float fade) {
    CrossFade(Ani_Hit, fade);
}

void PlayerEntity::PlayAni_Dead(float fade) {
    CrossFade(Ani_Dead, fade);
}

void PlayerEntity::PlayAni_Attack1(float fade) {
    CrossFade(Ani_Attack1, fade);
}

void PlayerEntity::PlayerAttackAni(int index, float fade) {
    CrossFade(Format("Ani_Attack{0}", index).c_str(), fade);
}

void PlayerEntity::ShowIdleAnim() {
    CrossFade(_CachedAnimName[0], ShopPreviewFade);
}

void PlayerEntity::ShowTakeWeaponAnim() {
    CrossFade(_CachedAnimName[1], ShopPreviewFade);
}

void PlayerEntity::Move(float dt, bool isWaterpipe) {
    // Gravity builds up in MoveDir.y as a speed, which the move below turns into distance. With
    // Gravity 10 and dt 0.02 a player at rest gets -0.2 and sinks 0.004 in the first step, then
    // -0.4 and 0.008.
    if (!isWaterpipe) {
        MoveDir.y -= Gravity * dt;
    }
    CharacterController* controller = characterController.Get();
    if (!controller) {
        return;
    }
    controller->Move(MoveDir * dt);
    // Asked after the move, which decides it. Without the reset the fall speed would pile up while
    // standing, and the player would plunge from the next edge.
    if (controller->isGrounded()) {
        MoveDir.y = 0;
    }
}

Transform* PlayerEntity::GetHUDPosition(HUDPlace place) const {
    const ObjectRef<GameObject>& anchor = place == HUDPlace::Left    ? m_HudLeft
                                          : place == HUDPlace::Right ? m_HudRight
                                                                     : m_HudTop;
    GameObject* object = anchor.Get();
    return object ? object->transform() : nullptr;
}

MyPlayerEntity* PlayerEntity::DefaultOwner() {
    return dynamic_cast<MyPlayerEntity*>(this);
}

int PlayerEntity::AddCurrentWaterCount(int change, MyPlayerEntity* owner) {
    if (!owner) {
        owner = DefaultOwner();
    }
    // Tested on the raw sum before anything is written: at 3 energy a change of -3 gives 0, so
    // State turns to Dead and 0 is returned while CurrentWaterCount still reads 3. Learn of a
    // death from the result or State, not from the count.
    if (CurrentWaterCount + change <= 0) {
        State = PlayerState::Dead;
        return 0;
    }
    CurrentWaterCount += change;
    // Losses leave the cloud as it is.
    if (change >= 1) {
        // A gain adds the same configured number of bubbles whether it is 1 or 12, even when the
        // clamp below swallows all of it.
        AddBubbleEntity(GameEntry::Config().GetInt(ConfigKeys::EnergyToBubble), owner);
    }
    // The lower cap wins. With a top row cost of 20, adding 12 to 10 gives 22 and ends at 15; with
    // a cost of 14 it ends at 14.
    CurrentWaterCount = std::clamp(CurrentWaterCount, 0, std::min(MaxWaterCount, m_MaxEnergyCount));
    return CurrentWaterCount;
}

// Derives stage and progress from the present energy, so it has to run after the energy changes.
// The present stage goes into the choice as well. With an empty table both keep their last values.
void PlayerEntity::CheckAndUpdateWaterLevel() {
    WaterLevelTable::Costs(m_LevelCosts);
    if (m_LevelCosts.empty()) {
        Log::Error("The WaterLevel table has no row.");
        return;
    }
    SetCurrentWaterLevelIndex(
        WaterLevelTable::LevelFor(m_LevelCosts, CurrentWaterCount, CurrentLeveIndex));
    WaterLevelProgress = WaterLevelTable::Progress(m_LevelCosts, CurrentWaterCount);
}

void PlayerEntity::SetCurrentWaterLevelIndex(int level) {
    // An unchanged stage is filtered out so that LeveChanged fires only on a real change, up or
    // down. A level above the table is refused, as it would have no row.
    if (level == CurrentLeveIndex || level > DataTableHelper::GetWaterLevelCount()) {
        return;
    }
    CurrentLeveIndex = level;
    GameEntry::Event().Fire<PlayerEventData>(this, PlayerEventType::LeveChanged,
                                             ObjectRef<PlayerEntity>(this));
}

void PlayerEntity::AddBlendShapes(bool isAdd, int count) {
    if (PlayerBody* body = m_Body.Get()) {
        body->AddBlendShapes(isAdd, count, std::clamp(CurrentLeveIndex, 1, MaxStage));
    }
}

void PlayerEntity::ChangeBodyState(MyPlayerState state, PooledFunction<void()> onComplete) {
    if (PlayerBody* body = m_Body.Get()) {
        body->PlayMatAni2(state == MyPlayerState::Body, std::move(onComplete));
    }
}

void PlayerEntity::DeadBlendShapesAni() {
    if (PlayerBody* body = m_Body.Get()) {
        body->DeadBlendShapesAni();
    }
}

float PlayerEntity::AddScaleNum() const {
    PlayerBody* body = m_Body.Get();
    return body ? body->AddScaleNum() : 0;
}

void PlayerEntity::Growup() {
    ShowEffectOn(EffectId::GrowUp, *this);
    if (CurrentLeveIndex >= DataTableHelper::GetWaterLevelCount()) {
        return;
    }
    AddCurrentWaterCount(GrowupCount);
    AddBlendShapes(true, GrowupCount);
    CheckAndUpdateWaterLevel();
    // Reports the amount asked for, not what the clamp let through: going from 10 to 15 still says
    // 12.
    FireWaterChange(GrowupCount);
}

void PlayerEntity::JudgeTrigger(int shown, int count, bool isAdd, bool showHitEffect) {
    GameEntry::HUD().ShowBagHud(GetHUDPosition(HUDPlace::Right), shown);
    int change = isAdd ? count : -count;
    AddCurrentWaterCount(change);
    AddBlendShapes(isAdd, count);
    GameEntry::Native().VibrateForGetable();
    if (GameObject* hit = m_FXHit2.Get(); hit && showHitEffect) {
        hit->SetActive(true);
    }
    // A count of 0 still gives the HUD call, the vibration and the hit effect, but it cannot move
    // the stage, so no event is sent.
    if (count != 0) {
        CheckAndUpdateWaterLevel();
        FireWaterChange(change);
    }
}

void PlayerEntity::FireWaterChange(int count) {
    GameEntry::Event().Fire<PlayerWaterChangeEvent>(this, count, ObjectRef<PlayerEntity>(this));
}

void PlayerEntity::Attack() {
    if (m_IsAttack || State == PlayerState::Dead) {
        return;
    }
    m_IsAttack = true;
    m_BossSubHp += GetCurAttack();
    GameEntry::Event().Fire<PlayerAttackEvent>(this, ObjectRef<PlayerEntity>(this), false,
                                               BossBeaten());
    // Drawn before Win, which replaces it with FinishingAttack, and played after it. Moving the
    // draw or the animation across Win would lose the finishing blow.
    attackIndex = Kv::MathUtil::Random(1, 3);
    if (BossBeaten()) {
        Win();
    }
    PlayerAttackAni(attackIndex, 0.3f);
    ObjectRef<PlayerEntity> self = this;
    Game::GetInstance()->DelayToDo(GameEntry::Config().GetFloat(ConfigKeys::PlayerAttackDelay),
                                   [self] {
                                       PlayerEntity* player = self.Get();
                                       if (!player) {
                                           return;
                                       }
                                       // A player who died during the delay is not put back to
                                       // idle. The flag below is cleared either way, since leaving
                                       // it set would block the next attack.
                                       if (player->State != PlayerState::Dead) {
                                           player->PlayAni_AttackStandIdle(0);
                                       }
                                       player->m_IsAttack = false;
                                   });
}

void PlayerEntity::Win() {
    Game* game = Game::GetInstance();
    if (GameBase* mode = game->CurrentGame()) {
        mode->CloseBattleView();
    }
    ObjectRef<PlayerEntity> self = this;
    game->DelayToDo(VictorySeconds, [self] {
        if (PlayerEntity* player = self.Get()) {
            player->OnComplete();
        }
    });
    attackIndex = FinishingAttack;
    Debug::Log("胜利");
}

void PlayerEntity::BeHit(int damage) {
    if (BossBeaten()) {
        return;
    }
    m_PlayerSubHp += damage;
    // The damage sum is held against the Hp of the stage at this moment. With Hp 50 and 40 already
    // taken, a hit of 10 kills; without a table row Hp is 0 and the first hit does.
    if (m_PlayerSubHp >= GetCurHp()) {
        State = PlayerState::Dead;
    }
    ObjectRef<PlayerEntity> self = this;
    // Set for a deadly hit too. The position is read when the timer fires, so the effect appears
    // where the player is then.
    Game::GetInstance()->DelayToDo(HitEffectDelay, [self] {
        if (PlayerEntity* player = self.Get()) {
            ShowEffectAt(EffectId::PlayerHit, player->transform()->Position() + HitEffectLift);
        }
    });
}

bool PlayerEntity::BossBeaten() const {
    return m_BossSubHp >= GameEntry::Config().GetInt(ConfigKeys::BossHp);
}

float PlayerEntity::GetBossProgress() const {
    const float pool = static_cast<float>(GameEntry::Config().GetInt(ConfigKeys::BossHp));
    // Divided as floats, since whole numbers would drop the fraction. With 100 points, 30 damage
    // leaves 0.7; 120 gives -0.2, which the clamp turns into 0.
    return std::clamp((pool - static_cast<float>(m_BossSubHp)) / pool, 0.0f, 1.0f);
}

float PlayerEntity::GetPlayerProgress() const {
    // The pool follows the stage while the damage stays, so the bar moves with the stage: 20
    // damage leaves 0.6 of 50 but 0.75 of 80.
    const float pool = static_cast<float>(GetCurHp());
    return std::clamp((pool - static_cast<float>(m_PlayerSubHp)) / pool, 0.0f, 1.0f);
}

int PlayerEntity::GetCurHp() const {
    const DRWaterLevel* row = DataTableHelper::GetDRWaterLevelByIndex(CurrentLeveIndex);
    return row ? row->Hp : 0;
}

int PlayerEntity::GetCurAttack() const {
    const DRWaterLevel* row = DataTableHelper::GetDRWaterLevelByIndex(CurrentLeveIndex);
    return row ? row->Attack : 0;
}

void PlayerEntity::AddBubbleEntity(int count, MyPlayerEntity* follow) {
    Vector3 start =
        (follow ? follow->transform()->Position() : transform()->Position()) + Vector3::Up();
    for (int i = 0; i < count; ++i) {
        auto data = MakePooledShared<BubbleEntityData>(BubbleTypeId);
        data->m_Follow = follow;
        data->BubbleId = BubbleTypeId;
        data->SetPosition(start);
        ShowBubbleEntity(data);
    }
}

void PlayerEntity::ShowBubbleEntity(std::shared_ptr<BubbleEntityData> data) {
    // Taken before data is moved from, as the pointer must not be read afterwards.
    int id = data->Id();
    EntityExtension::ShowBubble(GameEntry::Entity(), std::move(data));
    BubbleEntityIds.push_back(id);
}

void PlayerEntity::HideBubbleEntity(int count) {
    EntityManager& entities = GameEntry::Entity();
    // Capped by the list's length so that front() is not called on an empty list; a count of 0 or
    // less hides nothing.
    int times = std::min(count, static_cast<int>(BubbleEntityIds.size()));
    for (int i = 0; i < times; ++i) {
        if (entities.HasEntity(BubbleEntityIds.front())) {
            entities.HideEntity(BubbleEntityIds.front());
            BubbleEntityIds.erase(BubbleEntityIds.begin());
        }
    }
}

void PlayerEntity::ChangeBubbleEntityState(MyPlayerState state, PooledFunction<void()> onComplete) {
    EntityManager& entities = GameEntry::Entity();
    // The bubbles there when the change begins, by index rather than over a copy of the list.
    const size_t count = BubbleEntityIds.size();
    auto fading = BubbleEntity::MakeFadingList(std::max(count, BubbleEntityIds.capacity()));
    // The second bound is tested anew each time, so the index stays valid if the list gets shorter
    // during the loop. Bubbles added meanwhile lie beyond count and are not faded.
    for (size_t i = 0; i < count && i < BubbleEntityIds.size(); ++i) {
        int id = BubbleEntityIds[i];
        if (auto* bubble = dynamic_cast<BubbleEntity*>(entities.GetEntity(id))) {
            bubble->JoinFade(*fading);
        }
    }
    // Read before the list is moved away. When it is 0 no timer is set and onComplete does not run
    // at all, so a caller cannot count on it without a shown bubble.
    const int faded = static_cast<int>(fading->size());
    if (faded > 0) {
        BubbleEntity::PlayMatAni2(std::move(fading), state == MyPlayerState::Bubble);
    }
    // Each faded bubble runs the completion once, 0.1 s after its fade began. They all began
    // now, so one timer runs it for each of them in turn rather than one timer a bubble.
    if (onComplete && faded > 0) {
        Game::GetInstance()->DelayToDo(BubbleEntity::CompleteDelay,
                                       [onComplete = std::move(onComplete), faded] {
                                           for (int i = 0; i < faded; ++i) {
                                               onComplete();
                                           }
                                       });
    }
}

int PlayerEntity::ShownBubbleCount() const {
    EntityManager& entities = GameEntry::Entity();
    return static_cast<int>(std::count_if(BubbleEntityIds.begin(), BubbleEntityIds.end(),
                                          [&](int id) { return entities.HasEntity(id); }));
}

bool PlayerEntity::HasShownBubble() const {
    EntityManager& entities = GameEntry::Entity();
    return std::any_of(BubbleEntityIds.begin(), BubbleEntityIds.end(),
                       [&](int id) { return entities.HasEntity(id); });
}

}  // namespace Zandrel
