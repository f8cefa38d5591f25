#pragma once

#include <array>
#include <utility>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// Rows that carry three part ids (slots 0, 1, 2) and offer them as a key/value list, rebuilt
// after every parse. Derived rows read PartId0..2 wherever their columns put them.
class DRPartIdRow : public DataRowBase {
public:
    int PartId0 = 0;
    int PartId1 = 0;
    int PartId2 = 0;

    int PartIdCount() const { return static_cast<int>(m_partIds.size()); }
    // The value of the slot with that key; 0 and an error for an unknown key.
    int GetPartId(int id) const;
    // The value at that position; 0 and an error outside 0..PartIdCount()-1.
    int GetPartIdAt(int index) const;

protected:
    void AfterParse() override;

private:
    std::array<std::pair<int, int>, 3> m_partIds{};
};

}  // namespace Zandrel
