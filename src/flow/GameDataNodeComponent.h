#pragma once

#include "platform/engine/Vector3.h"

namespace Zandrel {

// Small per-run values shared by the driver and the forms.
class GameDataNodeComponent {
public:
    void AddPlayerDiamondThisTime(int count) { PlayerDiamondThisTime += count; }
    void SetDiamondsTargetPos(Vector3 position) { DiamondsPos = position; }
    void AddTotalGameCount(int count) { TotalGameCount += count; }
    void Clear() { PlayerDiamondThisTime = 0; }

    // Gold gained in the current level.
    int PlayerDiamondThisTime = 0;
    // Where the gold pop-ups fly to.
    Vector3 DiamondsPos;
    int TotalGameCount = 0;
};

}  // namespace Zandrel
