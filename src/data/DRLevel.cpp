/*
 * Reads a level row as its id followed by its scene name.
 */
#include "data/DRLevel.h"

namespace Zandrel {

void DRLevel::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    SceneName = reader.ReadString();
}

}  // namespace Zandrel
