#pragma once

namespace Zandrel::Constant {

// The layers the game names, and their ids.
struct Layer {
    static constexpr const char* DefaultLayerName = "Default";
    static constexpr const char* UILayerName = "UI";
    static constexpr const char* TargetableObjectLayerName = "Targetable Object";
    // Volumes beside and below the track where the character dies.
    static constexpr const char* BoundaryLayerName = "Boundary";

    static int DefaultLayerId();
    static int UILayerId();
    static int TargetableObjectLayerId();
    static int BoundaryLayerId();
};

}  // namespace Zandrel::Constant
