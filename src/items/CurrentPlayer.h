#pragma once

#include "player/PlayerState.h"

namespace Zandrel {

class MyPlayerEntity;

// The running level's character, as the items see it: the current game mode's player.
// nullptr when no mode holds one yet (the mode learns of its player a frame after the show).
MyPlayerEntity* CurrentPlayer();
// The form the current player shows; None without a player.
MyPlayerState CurrentPlayerForm();

}  // namespace Zandrel
