/*
 * Reads the raw integer columns of a part row; turning them into enum fields is a separate step.
 */
#include "data/DRPlayerPart.h"

namespace Zandrel {

// Call it after Read, since it works from the integer columns; it returns the row itself so that
// calls can be chained.
DRPlayerPart& DRPlayerPart::Parse() {
    PartGender = Gender == 1 ? PlayerPartGender::Girl : PlayerPartGender::Boy;
    EPart = static_cast<PlayerPart>(Part);
    EConflictPart = static_cast<PlayerPart>(ConflictPart);
    ESuitType = static_cast<PlayerPartSuitType>(SuitType);
    return *this;
}

void DRPlayerPart::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    KeyName = reader.ReadString();
    Gender = reader.ReadInt();
    Part = reader.ReadInt();
    SuitType = reader.ReadInt();
    ConflictPart = reader.ReadInt();
}

}  // namespace Zandrel
