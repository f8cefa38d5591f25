#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A sound of the user interface.
class DRUISound final : public DataRowBase {
public:
    std::string AssetName;
    int Priority = 0;
    float Volume = 0;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
