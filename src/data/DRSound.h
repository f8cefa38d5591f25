#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A sound effect and how it is played.
class DRSound final : public DataRowBase {
public:
    std::string AssetName;
    int Priority = 0;
    bool Loop = false;
    float Volume = 0;
    float SpatialBlend = 0;
    float MaxDistance = 0;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
