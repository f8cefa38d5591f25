/*
 * Maps each state machine key to fixed text; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "player/PlayerState.h"

namespace Zandrel {

std::string_view EnumName(MyPlayerFState key) {
    switch (key) {
        case MyPlayerFState::None:
            return "None";
        case MyPlayerFState::Idle:
            return "Idle";
        case MyPlayerFState::Move:
            return "Move";
        case MyPlayerFState::PrepareToStage:
            return "PrepareToStage";
        case MyPlayerFState::Stage:
            return "Stage";
        case MyPlayerFState::EndLine:
            return "EndLine";
        case MyPlayerFState::BattleLine:
            return "BattleLine";
        case MyPlayerFState::Dead:
            return "Dead";
        case MyPlayerFState::Choice1:
            return "Choice1";
    }
    // Reached only by a value outside the enumerators, such as a cast from 9.
    return "Unknown";
}

}  // namespace Zandrel
