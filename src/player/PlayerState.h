#pragma once

#include <string_view>

namespace Zandrel {

// The phase the character is asked to be in; contact handling and combat write it, the
// physics step turns it into a state change.
enum class PlayerState {
    Idle = 0,
    Move = 1,
    Dead = 2,
    OverEndLine = 3,
    OverBattleLine = 4,
    Success = 5,
    Fail = 6,
};

// The keys of the character's state machine; only Idle, Move, EndLine, BattleLine and Dead
// have states.
enum class MyPlayerFState {
    None = 0,
    Idle = 1,
    Move = 2,
    PrepareToStage = 3,
    Stage = 4,
    EndLine = 5,
    BattleLine = 6,
    Dead = 7,
    Choice1 = 8,
};

// The form the character shows: a solid body or a cloud of bubbles.
enum class MyPlayerState {
    None = 0,
    Body = 1,
    Bubble = 2,
};

enum class DeadReason {
    None = 0,
    Falldown = 1,
    Zero = 2,
};

// Where a floating HUD item is anchored over the character.
enum class HUDPlace {
    Top = 0,
    Left = 1,
    Right = 2,
};

// The member's name, for the state machine's warnings.
std::string_view EnumName(MyPlayerFState key);

}  // namespace Zandrel
