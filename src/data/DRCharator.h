#pragma once

#include <string>

#include "data/DRPartIdRow.h"

namespace Zandrel {

// A character look: its fashion, move animation and part ids (not loaded by the game).
class DRCharator final : public DRPartIdRow {
public:
    int FashionId = 0;
    std::string MoveAnim;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
