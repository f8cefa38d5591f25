#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector3.h"

namespace Zandrel {

// One camera view preset, an asset of its own (see assets/GameMain/ViewPorts/README.md): the
// rig's yaw, the arm's pitch and the camera point's offset, each with the share of the way it
// eases per physics step. The defaults are those of a new preset.
struct CameraViewPortSettingSo {
    std::string portName;
    // Degrees added to the target's own yaw.
    float rotate = 0;
    float rotateT = 0.05f;
    // Degrees the arm looks down.
    float evel = 0;
    float evelT = 0.05f;
    // x right, y up, z the distance behind (positive; applied negated).
    Vector3 offset;
    float offsetT = 0.05f;

    // Never throws; on failure error names the file, the member and the reason.
    static std::optional<CameraViewPortSettingSo> Read(std::string_view text,
                                                       std::string_view fileName,
                                                       std::string& error);
};

}  // namespace Zandrel
