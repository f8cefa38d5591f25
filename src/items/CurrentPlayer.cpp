/*
 * Looks the player up afresh through the Game singleton at every call, so the items hold no player
 * pointer of their own.
 */
#include "items/CurrentPlayer.h"

#include "flow/Game.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

MyPlayerEntity* CurrentPlayer() {
    GameBase* mode = Game::GetInstance()->CurrentGame();
    return mode ? mode->Player() : nullptr;
}

MyPlayerState CurrentPlayerForm() {
    MyPlayerEntity* player = CurrentPlayer();
    return player ? player->MyPlayerState : MyPlayerState::None;
}

}  // namespace Zandrel
