#pragma once

namespace Zandrel {

// The named views the camera rig can be asked for; only HomeView, CPI, Battle and BossFly move
// it when requested (see CameraFollower::SetViewPort).
enum class ViewPort {
    None = 0,
    HomeView = 1,
    GameView = 2,
    EndView1 = 3,
    KissView1 = 4,
    KissView2 = 5,
    EndView2 = 6,
    CPI = 7,
    Battle = 8,
    BossFly = 9,
};

}  // namespace Zandrel
