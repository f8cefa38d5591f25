#pragma once

#include <optional>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class Engine;

// The camera the scene is seen through: a pinhole at the camera point of the camera rig (the
// object tagged "CameraFollower"), looking along the point's +z, +y up, with a vertical field of
// view of VerticalFovDegrees over the whole screen. The renderer draws through it, and the
// forms place things over the scene with it.
struct MainCamera {
    static constexpr float VerticalFovDegrees = 60;

    Vector3 Position;
    Quaternion Rotation;

    // None while no active rig has a camera point.
    static std::optional<MainCamera> Find(Engine& engine);

    // Screen pixels (y down) of a world point on a screen of that size; none for a point not in
    // front of the camera.
    std::optional<Vector2> WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    // Pixels per unit of view x/z (and y/z) on a screen that many pixels high.
    static float FocalPixels(float screenHeight, float verticalFovDegrees = VerticalFovDegrees);
};

}  // namespace Zandrel
