/*
 * Copies three part ids into a list of pairs whose keys equal their positions, so both lookups
 * agree for 0 to 2.
 */
#include "data/DRPartIdRow.h"

#include "platform/framework/Log.h"

namespace Zandrel {

int DRPartIdRow::GetPartId(int id) const {
    for (const auto& [key, value] : m_partIds) {
        if (key == id) {
            return value;
        }
    }
    Log::Error("GetPartId with invalid id '{0}'.", id);
    return 0;
}

int DRPartIdRow::GetPartIdAt(int index) const {
    if (index < 0 || index >= PartIdCount()) {
        Log::Error("GetPartIdAt with invalid index '{0}'.", index);
        return 0;
    }
    return m_partIds[static_cast<size_t>(index)].second;
}

void DRPartIdRow::AfterParse() {
    // The list is a copy: changing PartId0..2 later does not reach it until this runs again.
    m_partIds = {{{0, PartId0}, {1, PartId1}, {2, PartId2}}};
}

}  // namespace Zandrel
