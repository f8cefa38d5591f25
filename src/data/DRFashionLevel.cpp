/*
 * Takes five cells from the reader in column order, so reordering the calls would put values in
 * the wrong fields.
 */
#include "data/DRFashionLevel.h"

namespace Zandrel {

void DRFashionLevel::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    LevelIndex = reader.ReadInt();
    LevelUpCost = reader.ReadInt();
    LevelTitle = reader.ReadString();
    TitleColor = reader.ReadString();
}

}  // namespace Zandrel
