/*
 * Reads five cells of a player row in column order, with the speed as the one float.
 */
#include "data/DRPlayer.h"

namespace Zandrel {

void DRPlayer::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    EntityId = reader.ReadInt();
    MoveSpeed = reader.ReadFloat();
    InitBubbleNum = reader.ReadInt();
    MaxBubbleNum = reader.ReadInt();
}

}  // namespace Zandrel
