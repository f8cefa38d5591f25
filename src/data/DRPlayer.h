#pragma once

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A playable character; its id is also its shop skin id.
class DRPlayer final : public DataRowBase {
public:
    int EntityId = 0;
    float MoveSpeed = 0;
    int InitBubbleNum = 0;
    int MaxBubbleNum = 0;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
