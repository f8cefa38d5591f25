#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A form: its asset, the group it opens in and its two open flags. Ids are UIFormId values.
class DRUIForm final : public DataRowBase {
public:
    std::string AssetName;
    // The asset path the form manager knows it by, made once when the row is read: the game
    // looks forms up every frame.
    std::string UIFormAsset;
    std::string UIGroupName;
    bool AllowMultiInstance = false;
    bool PauseCoveredUIForm = false;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
