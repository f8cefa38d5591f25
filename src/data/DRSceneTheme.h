#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A scenery theme: its scenery entity, camera background and fog.
class DRSceneTheme final : public DataRowBase {
public:
    int EntityId = 0;
    std::string CameraColor;
    std::string FogColor;
    float FogDensity = 0;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
