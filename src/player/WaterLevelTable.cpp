/*
 * Turns an energy count into a growth stage and a bar fraction, both measured against the cost
 * list that Costs fills.
 */
#include "player/WaterLevelTable.h"

#include <algorithm>

#include "data/DRWaterLevel.h"
#include "data/DataTableHelper.h"

namespace Zandrel {

void WaterLevelTable::Costs(std::vector<int>& costs) {
    costs.clear();
    int count = DataTableHelper::GetWaterLevelCount();
    for (int index = 1; index <= count; ++index) {
        const DRWaterLevel* row = DataTableHelper::GetDRWaterLevelByIndex(index);
        // A missing row still takes a slot, so later costs keep their index.
        costs.push_back(row ? row->LevelUpCost : 0);
    }
}

int WaterLevelTable::LevelFor(const std::vector<int>& costs, int count, int current) {
    if (costs.empty()) {
        return current;
    }
    int level = current;
    for (size_t i = 0; i + 1 < costs.size(); ++i) {
        // With costs {0, 10, 30}, a count of 12 matches at i = 1 and gives stage 2; 30 is left to
        // the last-cost check below.
        if (costs[i] <= count && count < costs[i + 1]) {
            level = static_cast<int>(i) + 1;
        }
    }
    if (count >= costs.back()) {
        level = static_cast<int>(costs.size());
    }
    return level;
}

float WaterLevelTable::Progress(const std::vector<int>& costs, int count) {
    if (costs.empty() || costs.back() <= 0) {
        return 0;
    }
    return std::clamp(static_cast<float>(count) / static_cast<float>(costs.back()), 0.0f, 1.0f);
}

}  // namespace Zandrel
