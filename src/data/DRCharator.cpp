/*
 * Fills a row from its cells in column order; the part ids come last and are stored in the base
 * class.
 */
#include "data/DRCharator.h"

namespace Zandrel {

void DRCharator::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    FashionId = reader.ReadInt();
    MoveAnim = reader.ReadString();
    PartId0 = reader.ReadInt();
    PartId1 = reader.ReadInt();
    PartId2 = reader.ReadInt();
}

}  // namespace Zandrel
