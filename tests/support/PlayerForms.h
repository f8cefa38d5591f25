#pragma once

#include "player/PlayerState.h"

namespace Zandrel::TestSupport {

// Short names for the character's two forms, for tables of cases.
inline constexpr MyPlayerState Body = MyPlayerState::Body;
inline constexpr MyPlayerState Bubble = MyPlayerState::Bubble;

}  // namespace Zandrel::TestSupport
