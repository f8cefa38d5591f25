/*
 * Turns the player's collider contacts into game effects. Enter handles what happens once, in a
 * fixed order: boundary, one-time items, check points, feedback, the item's gain or loss, effects
 * and stops. Stay tells air doors the current form and keeps magma draining, and Exit ends the
 * magma contact. The player's m_IsMagma flag links Stay, the delayed drain and Exit.
 */
#include "player/PlayerContacts.h"

#include "bridge/NativeComponent.h"
#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "flow/Constant.h"
#include "flow/Game.h"
#include "items/ItemContracts.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "player/PlayerEntity.h"
#include "player/PlayerRootEntity.h"

namespace Zandrel {

namespace {

constexpr int64_t MoneyVibrateMilliseconds = 40;

bool OnBoundary(const GameObject& object) {
    return object.Layer() == Constant::Layer::BoundaryLayerId();
}

// The root is held as an ObjectRef and tested after the wait, since it may be gone by then.
Routine ResumeRootAfter(float seconds, ObjectRef<PlayerRootEntity> root) {
    co_await WaitForSeconds(seconds);
    if (PlayerRootEntity* alive = root.Get()) {
        alive->SetStop(false);
    }
}

}  // namespace

template <typename T>
T* PlayerContacts::FindAbove(GameObject* object) {
    // The search starts at the object itself and climbs its parents, so the nearest match wins and
    // a collider on a child part still finds its item.
    for (Transform* at = object ? object->transform() : nullptr; at; at = at->Parent()) {
        if (T* found = at->gameObject()->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

void PlayerContacts::Enter(PlayerEntity& player, Collider* other) {
    if (player.State == PlayerState::Dead || !Game::GetInstance()->GameStart || !other) {
        return;
    }
    GameObject* object = other->gameObject();
    if (OnBoundary(*object)) {
        player.OnTouchBoundary();
        return;
    }
    if (auto* once = object->GetComponent<ISetActive>()) {
        // An item that is already dead ends the whole contact, so it gives no feedback, count or
        // effect a second time.
        if (once->IsDead()) {
            return;
        }
        once->IOnSetActive(player.transform()->Position() + Vector3::Up());
    }
    if (auto* point = FindAbove<ICheckPoint>(object)) {
        switch (point->IGetCheckPointTye()) {
            case CheckPointType::BattlePoint:
                // Only the request is recorded here; MyPlayerEntity::FixedUpdate launches the
                // battle line state on its next step.
                player.State = PlayerState::OverBattleLine;
                break;
            case CheckPointType::SpringPoint:
            case CheckPointType::FanPoint:
                player.MoveDir.y = PlayerEntity::JumpSpeed;
                break;
            default:
                break;
        }
    }
    // Listeners run before TakeItem, so the move state picks its reaction from the form the player
    // had on contact, before the item's gain or loss is applied.
    if (auto* feedback = FindAbove<IShouldFeedback>(object)) {
        if (!player.OnShouldFeedbackEnter.Empty()) {
            player.OnShouldFeedbackEnter.Invoke(feedback);
        }
    }
    TakeItem(player, object);
    if (auto* effect = object->GetComponent<IShowEffect>()) {
        effect->IOnShowEff();
    }
    if (auto* stop = object->GetComponent<IStopMove>()) {
        HoldRoot(player, stop->IStopInterval());
    }
}

void PlayerContacts::TakeItem(PlayerEntity& player, GameObject* object) {
    auto* item = FindAbove<IAddItemByCount>(object);
    if (!item) {
        return;
    }
    ItemType type = item->IGetItemType();
    int count = item->IGetItemCount();
    // In CPI mode the shown number is 1 whatever the item holds: a barrier of 5 passes -1 and 5 to
    // JudgeTrigger, and otherwise -5 and 5.
    int shown = Game::GetInstance()->IsCPI ? 1 : count;
    bool body = player.CurrentForm() == MyPlayerState::Body;
    switch (type) {
        case ItemType::Bubble:
        case ItemType::Tube:
            player.JudgeTrigger(shown, count, true, false);
            break;
        case ItemType::Barrier:
        case ItemType::FireFence:
        case ItemType::Musketeer:
            player.JudgeTrigger(-shown, count, false, false);
            break;
        case ItemType::IronFence:
        case ItemType::Pricks:
            // Fences of iron and pricks cost only the solid body; bubbles pass without loss.
            if (body) {
                player.JudgeTrigger(-shown, count, false, false);
            }
            break;
        case ItemType::Magma:
            player.JudgeTrigger(-shown, count, false, true);
            break;
        case ItemType::Money:
            // Money goes to the user's diamonds and leaves the player's water alone.
            GameEntry::User().AddDiamond(count);
            GameEntry::Native().Vibrate(MoneyVibrateMilliseconds);
            break;
        default:
            break;
    }
}

// The root stands still for the item's interval; the resume belongs to the player.
void PlayerContacts::HoldRoot(PlayerEntity& player, float seconds) {
    PlayerRootEntity* root = player.Root();
    if (!root) {
        return;
    }
    root->SetStop(true);
    player.StartCoroutine(ResumeRootAfter(seconds, root));
}

void PlayerContacts::Stay(PlayerEntity& player, Collider* other) {
    if (player.State == PlayerState::Dead || !other) {
        return;
    }
    GameObject* object = other->gameObject();
    if (auto* door = object->GetComponent<ISetAirDoor>()) {
        door->IOnSetActive(player.CurrentForm() == MyPlayerState::Bubble);
    }
    auto* item = object->GetComponent<IAddItemByCount>();
    if (!item) {
        return;
    }
    ItemType type = item->IGetItemType();
    int count = item->IGetItemCount();
    // While a drain is pending, further calls stop here, so repeated Stay calls do not stack
    // drains.
    if (type != ItemType::Magma || player.m_IsMagma) {
        return;
    }
    ArmMagmaDrain(player, count);
}

void PlayerContacts::ArmMagmaDrain(PlayerEntity& player, int count) {
    player.m_IsMagma = true;
    ObjectRef<PlayerEntity> target = &player;
    Game::GetInstance()->DelayToDo(MagmaDrainDelay, [target, count] {
        PlayerEntity* drained = target.Get();
        // If the flag is clear when the delay ends, as after Exit, nothing is drained.
        if (!drained || !drained->m_IsMagma) {
            return;
        }
        drained->AddCurrentWaterCount(-count);
        drained->AddBlendShapes(false, count);
        // A count of 0 changes no water, so the level check and the event are left out.
        if (count != 0) {
            drained->CheckAndUpdateWaterLevel();
            drained->FireWaterChange(-count);
        }
        // Clearing the flag lets the next Stay arm another drain, so the loss repeats for as long
        // as the player remains in the magma.
        drained->m_IsMagma = false;
    });
}

// There is no test for a dead player here, so leaving magma still clears the flag and switches the
// hit effect off.
void PlayerContacts::Exit(PlayerEntity& player, Collider* other) {
    if (!other) {
        return;
    }
    auto* item = other->gameObject()->GetComponent<IAddItemByCount>();
    if (!item || item->IGetItemType() != ItemType::Magma) {
        return;
    }
    player.m_IsMagma = false;
    if (GameObject* hit = player.FXHit2()) {
        hit->SetActive(false);
    }
}

}  // namespace Zandrel
