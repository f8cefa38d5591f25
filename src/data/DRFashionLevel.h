#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A fashion growth stage (not loaded by the game).
class DRFashionLevel final : public DataRowBase {
public:
    int LevelIndex = 0;
    int LevelUpCost = 0;
    std::string LevelTitle;
    std::string TitleColor;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
