/*
 * Runs the screen of a lost level. Its elements are looked up once on init; each open takes the
 * result, writes the level text, asks for an interstitial ad and fills in the balance. While the
 * form is open an event subscription keeps the balance current, and the button passes the stored
 * result on to CompleteGame.
 */
#include "ui/FailForm.h"

#include <string>

#include "bridge/ADComponent.h"
#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "data/UserEvents.h"
#include "flow/Game.h"
#include "platform/framework/Format.h"
#include "platform/ui/UIText.h"
#include "ui/CommonButton.h"
#include "ui/FormElements.h"
#include "ui/UIExtension.h"

namespace Zandrel {

void FailForm::OnInit(const std::any& userData) {
    FormBase::OnInit(userData);
    Transform& form = *transform();
    nextBtn = FormElements::AddedButton(form, "nextBtn");
    m_LevelText = FormElements::Part<UIText>(form, "levelText");
    diamondText = FormElements::Part<UIText>(form, "diamondText");
    if (nextBtn) {
        nextBtn->AddClickListen([this] { OnNextBtnClick(); });
    }
}

void FailForm::OnOpen(const std::any& userData) {
    FormBase::OnOpen(userData);
    m_userDataChanged = GameEntry::Event().Subscribe(UserDataChangedEvent::EventId(), this,
                                                     &FailForm::OnUserDataChanged);
    // The pointer form of any_cast gives nullptr for another type instead of throwing. Data is
    // assigned either way, so a reopened form does not keep the result of its last use.
    const auto* args = std::any_cast<std::shared_ptr<GameResultArgs>>(&userData);
    Data = args ? *args : nullptr;
    // The presentation build shows no level number.
    std::string level =
        Game::GetInstance()->IsCPI ? "" : std::to_string(GameEntry::User().GetLevelIndexForUI());
    UIExtension::SetLocalText(m_LevelText, "fail_level", {level});
    GameEntry::AD().ShowInterstitial();
    // The event reports later changes only, so the current balance is written here.
    reloadData();
}

void FailForm::OnClose(bool isShutdown, const std::any& userData) {
    FormBase::OnClose(isShutdown, userData);
    StopAllCoroutines();
    // Pairs with the subscription in OnOpen; without it each reopening would add one more handler.
    GameEntry::Event().Unsubscribe(UserDataChangedEvent::EventId(), m_userDataChanged);
}

void FailForm::OnUserDataChanged(void* /*sender*/, const GameEventArgs& /*e*/) {
    reloadData();
}

void FailForm::reloadData() {
    if (diamondText != nullptr) {
        diamondText->SetText(Format("{0}", GameEntry::User().GetDiamond()));
    }
}

void FailForm::OnNextBtnClick() {
    Game::GetInstance()->CompleteGame(Data);
}

}  // namespace Zandrel
