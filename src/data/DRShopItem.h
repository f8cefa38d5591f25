#pragma once

#include "platform/framework/DataTable.h"

namespace Zandrel {

// One shop item: how it is unlocked (the values of UnlockType) and its gold price. The hat,
// weapon, bag and skin tables all have this shape.
class DRShopItem : public DataRowBase {
public:
    int UnLockType = 0;
    int UnLockValue = 0;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
