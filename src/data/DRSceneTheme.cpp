/*
 * Reads a theme row in column order, keeping both colours as text rather than parsing them here.
 */
#include "data/DRSceneTheme.h"

namespace Zandrel {

void DRSceneTheme::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    EntityId = reader.ReadInt();
    CameraColor = reader.ReadString();
    FogColor = reader.ReadString();
    FogDensity = reader.ReadFloat();
}

}  // namespace Zandrel
