#pragma once

#include <string>

#include "data/DRPartIdRow.h"

namespace Zandrel {

// A growth stage of the player during a run. Lookups go by LevelIndex, not by id.
class DRWaterLevel final : public DRPartIdRow {
public:
    int LevelIndex = 0;
    int LevelUpCost = 0;
    std::string LevelTitle;
    std::string TitleColor;
    std::string AnimName;
    int Attack = 0;
    int Hp = 0;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
