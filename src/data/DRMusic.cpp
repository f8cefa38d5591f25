#include "data/DRMusic.h"

namespace Zandrel {

void DRMusic::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    AssetName = reader.ReadString();
}

}  // namespace Zandrel
