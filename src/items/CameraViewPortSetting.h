#pragma once

#include "items/CameraViewPortSettingSo.h"
#include "platform/engine/Behaviour.h"

namespace Zandrel {

// The camera view presets of the loaded level, held on its camera rig. Each preset is read
// from its own asset, "Assets/GameMain/ViewPorts/<name>.viewport" (Move.viewport, ...).
class CameraViewPortSetting : public Behaviour {
public:
    // The one of the loaded level; nullptr when there is none.
    static CameraViewPortSetting* instance();

    // Registers this one as the instance.
    void Awake() override;
    // A preset that cannot be read is logged with its file and reason and keeps the values of
    // a new preset.
    void LoadPresets();

    CameraViewPortSettingSo Move;
    CameraViewPortSettingSo Stage;
    CameraViewPortSettingSo Endline;
    CameraViewPortSettingSo Dance;
    CameraViewPortSettingSo Shop;
    CameraViewPortSettingSo CPI;
    CameraViewPortSettingSo Battle;
};

}  // namespace Zandrel
