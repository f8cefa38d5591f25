/*
 * Reads a sound row in column order; the loop flag sits between the priority and the volume.
 */
#include "data/DRSound.h"

namespace Zandrel {

void DRSound::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    AssetName = reader.ReadString();
    Priority = reader.ReadInt();
    Loop = reader.ReadBool();
    Volume = reader.ReadFloat();
    SpatialBlend = reader.ReadFloat();
    MaxDistance = reader.ReadFloat();
}

}  // namespace Zandrel
