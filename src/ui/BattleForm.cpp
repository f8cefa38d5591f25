/*
 * Shows the fight as two bars that glide towards the figures the current player reports, beside an
 * attack button with a swinging hand. OnInit looks the parts up once by name, OnOpen resets the
 * bars and starts the hand, and OnUpdate moves the bars. The fight's figures are not kept here:
 * they are read from the player on each update and taps are handed to it, so without a current
 * player the bars hold still and a tap does nothing.
 */
#include "ui/BattleForm.h"

#include "core/GameEntry.h"
#include "data/UserEvents.h"
#include "flow/Game.h"
#include "items/CurrentPlayer.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "player/MyPlayerEntity.h"
#include "ui/CommonButton.h"

namespace Zandrel {

namespace {

// Per-frame pull of the bars towards the fight's figures.
constexpr float BarPull = 0.1f;

UIImage* FindImage(GameObject* root, std::string_view name) {
    GameObject* found = FindChildByChild(root, name);
    return found ? found->GetComponent<UIImage>() : nullptr;
}

// Accepts a null button and gives null when the hand is not found, so callers need a single check.
Transform* Hand(GameObject* button) {
    GameObject* hand = button ? FindChildByChild(button, "handImg") : nullptr;
    return hand ? hand->transform() : nullptr;
}

void SetFill(const ObjectRef<UIImage>& image, float fill) {
    if (UIImage* bar = image.Get()) {
        bar->FillAmount = fill;
    }
}

void PullFill(const ObjectRef<UIImage>& image, float target) {
    if (UIImage* bar = image.Get()) {
        // Closes a tenth of the remaining gap per call: from 1 towards 0.5 the bar goes to 0.95,
        // then 0.905, slowing as it nears the target without passing it.
        bar->FillAmount += (target - bar->FillAmount) * BarPull;
    }
}

}  // namespace

void BattleForm::OnInit(const std::any& userData) {
    FormBase::OnInit(userData);
    m_PlayerPro = FindImage(gameObject(), "playerPro_fg");
    m_BossPro = FindImage(gameObject(), "bossPro_fg");
    if (GameObject* element = FindChildByChild(gameObject(), "attackBtn")) {
        CommonButton* button = element->GetComponent<CommonButton>();
        attackBtn = button ? button : element->AddComponent<CommonButton>();
        // Added here and not in OnOpen, so opening the form again does not add another listener to
        // the button.
        attackBtn->AddClickListen([this] { OnAttackBtnClick(); });
    }
}

void BattleForm::OnOpen(const std::any& userData) {
    FormBase::OnOpen(userData);
    m_UserDataChanged = GameEntry::Event().Subscribe(UserDataChangedEvent::EventId(), this,
                                                     &BattleForm::OnUserDataChanged);
    // The pointer form of any_cast gives null instead of throwing when userData is empty or holds
    // another type; m_Data is then null.
    const auto* data = std::any_cast<std::shared_ptr<GameResultArgs>>(&userData);
    m_Data = data ? *data : nullptr;
    // Both bars start full, so they ease down from there and not from where the last fight left
    // them.
    SetFill(m_BossPro, 1);
    SetFill(m_PlayerPro, 1);
    CommonButton* button = attackBtn.Get();
    if (Transform* hand = Hand(button ? button->gameObject() : nullptr)) {
        Tweens::LocalRotate(hand, {0, 0, 0}, 0.01f);
    }
    PlayHandAni();
}

void BattleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    FormBase::OnUpdate(elapseSeconds, realElapseSeconds);
    UpdateProgress();
}

void BattleForm::OnClose(bool isShutdown, const std::any& userData) {
    FormBase::OnClose(isShutdown, userData);
    StopAllCoroutines();
    // Pairs with the subscription in OnOpen, whose handle it needs; otherwise each opening would
    // leave one more behind.
    GameEntry::Event().Unsubscribe(UserDataChangedEvent::EventId(), m_UserDataChanged);
}

void BattleForm::OnAttackBtnClick() {
    if (MyPlayerEntity* player = CurrentPlayer()) {
        player->Attack();
    }
}

void BattleForm::OnUserDataChanged(void*, const GameEventArgs&) {}

// Restart begins each half-second loop from the starting rotation again, so the hand swings one
// way and snaps back.
void BattleForm::PlayHandAni() {
    CommonButton* button = attackBtn.Get();
    if (Transform* hand = Hand(button ? button->gameObject() : nullptr)) {
        // Not stopped on close: the driver kills every tween when the level completes.
        Tweens::LocalRotate(hand, {10, 0, 15}, 0.5f)->SetLoops(-1, LoopType::Restart);
    }
}

void BattleForm::UpdateProgress() {
    if (MyPlayerEntity* player = CurrentPlayer()) {
        PullFill(m_BossPro, player->GetBossProgress());
        PullFill(m_PlayerPro, player->GetPlayerProgress());
    }
}

}  // namespace Zandrel
