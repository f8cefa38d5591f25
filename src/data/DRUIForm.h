#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A form: its asset, the group it opens in and its two open flags. Ids are UIFormId values.
class DRUIForm final : public DataRowBase {
public:
    std::string AssetName;
    std::string UIGroupName;
    bool AllowMultiInstance = false;
    bool PauseCoveredUIForm = false;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
