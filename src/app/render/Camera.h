#pragma once

#include "items/MainCamera.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class Engine;

// Where the picture is seen from: a pinhole camera with +x right, +y up and +z forward in its
// own space, and a vertical field of view (the main camera's unless set) over a picture of
// Width x Height pixels.
struct Camera {
    Vector3 Position;
    Quaternion Rotation;
    int Width = 720;
    int Height = 1280;
    float VerticalFovDegrees = MainCamera::VerticalFovDegrees;
    // Nothing nearer than this is drawn.
    float Near = 0.1f;

    // Into the camera's own space.
    Vector3 ToView(Vector3 world) const;
    // Pixels per unit of view x/z (and y/z) on the picture.
    float FocalPixels() const;

    // Seen from the camera point of the camera rig (the object tagged "CameraFollower"),
    // looking along it; from the origin along +z while there is no rig with a camera point.
    static Camera FromRig(Engine& engine, int width, int height);
};

}  // namespace Zandrel
