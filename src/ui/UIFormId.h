#pragma once

#include <cstdint>

namespace Zandrel {

// The game's forms; each value is also the row id of the UI form table. 106 to 115 have rows
// but nothing opens them.
enum class UIFormId : uint8_t {
    Undefined = 0,
    DialogForm = 1,
    HomeForm = 100,
    GameForm = 101,
    SuccessForm = 102,
    FailForm = 103,
    BattleForm = 104,
    ShopForm = 105,
    LuckyBoxForm = 106,
    WardrobeFrom = 107,
    CollectCharaForm = 108,
    RewarStartForm = 109,
    RewarForm = 110,
    RewarCompleteForm = 111,
    ChanllengeStart = 112,
    ChanllengeSuccess = 113,
    ChanllengeFail = 114,
    ChallengeForm = 115,
};

}  // namespace Zandrel
