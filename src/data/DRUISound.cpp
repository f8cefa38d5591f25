/*
 * Reads an interface sound row as id, asset name, priority and volume.
 */
#include "data/DRUISound.h"

namespace Zandrel {

void DRUISound::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    AssetName = reader.ReadString();
    Priority = reader.ReadInt();
    Volume = reader.ReadFloat();
}

}  // namespace Zandrel
