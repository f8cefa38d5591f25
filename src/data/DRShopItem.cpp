/*
 * Reads the three cells that the derived shop rows share.
 */
#include "data/DRShopItem.h"

namespace Zandrel {

void DRShopItem::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    UnLockType = reader.ReadInt();
    UnLockValue = reader.ReadInt();
}

}  // namespace Zandrel
