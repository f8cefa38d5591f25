/*
 * Hosts the game itself: entering prepares the user data and the game, and each update is passed
 * on to the game.
 */
#include "flow/ProcedureMain.h"

#include "core/GameEntry.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "platform/framework/SceneEvents.h"

namespace Zandrel {

void ProcedureMain::OnEnter() {
    // Subscribed before InitGame, so a scene load that it starts cannot finish unheard. The
    // handler captures this, so OnLeave must unsubscribe.
    m_loadSceneSuccess = GameEntry::Event().Subscribe(
        LoadSceneSuccessEventArgs::EventId(),
        [this](void*, const GameEventArgs&) { CanShowSplash = false; });
    GameEntry::User().Init();
    Game::GetInstance()->InitGame();
}

void ProcedureMain::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Game::GetInstance()->UpdateGame(elapseSeconds, realElapseSeconds);
}

void ProcedureMain::OnLeave(bool /*isShutdown*/) {
    GameEntry::Event().Unsubscribe(LoadSceneSuccessEventArgs::EventId(), m_loadSceneSuccess);
}

}  // namespace Zandrel
