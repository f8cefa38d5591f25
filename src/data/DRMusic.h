#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A music track.
class DRMusic final : public DataRowBase {
public:
    std::string AssetName;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
