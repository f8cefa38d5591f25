/*
 * Reads a scene row as id, asset name and music id, in that order.
 */
#include "data/DRScene.h"

namespace Zandrel {

void DRScene::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    AssetName = reader.ReadString();
    BackgroundMusicId = reader.ReadInt();
}

}  // namespace Zandrel
