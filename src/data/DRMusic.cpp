/*
 * Reads a music row and builds the track's path from the name just read.
 */
#include "data/DRMusic.h"

#include "platform/framework/AssetUtility.h"

namespace Zandrel {

void DRMusic::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    AssetName = reader.ReadString();
    AssetPath = AssetUtility::GetMusicAsset(AssetName);
}

}  // namespace Zandrel
