/*
 * Fills an entity row from two cells, the id and then the asset name.
 */
#include "data/DREntity.h"

namespace Zandrel {

void DREntity::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    AssetName = reader.ReadString();
}

}  // namespace Zandrel
