/*
 * Reads a growth stage row in column order; the part ids sit in the middle, between the animation
 * name and Attack, and go into the base class fields.
 */
#include "data/DRWaterLevel.h"

namespace Zandrel {

void DRWaterLevel::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    LevelIndex = reader.ReadInt();
    LevelUpCost = reader.ReadInt();
    LevelTitle = reader.ReadString();
    TitleColor = reader.ReadString();
    AnimName = reader.ReadString();
    PartId0 = reader.ReadInt();
    PartId1 = reader.ReadInt();
    PartId2 = reader.ReadInt();
    Attack = reader.ReadInt();
    Hp = reader.ReadInt();
}

}  // namespace Zandrel
