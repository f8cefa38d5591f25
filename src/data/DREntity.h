#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// An entity type: the asset an entity of this type is made from.
class DREntity final : public DataRowBase {
public:
    std::string AssetName;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
