#pragma once

#include <vector>

namespace Zandrel {

// The growth stages over the energy count, from the WaterLevel table: cost[i] is the
// LevelUpCost of the stage whose LevelIndex is i + 1.
class WaterLevelTable {
public:
    // One cost per row into costs, which is cleared first (a caller that asks every frame
    // keeps it); every LevelIndex 1..N must be there.
    static void Costs(std::vector<int>& costs);
    // The highest stage whose cost the count reaches; current when it reaches none.
    static int LevelFor(const std::vector<int>& costs, int count, int current);
    // count over the last stage's cost, within 0..1.
    static float Progress(const std::vector<int>& costs, int count);
};

}  // namespace Zandrel
