/*
 * Turns world points into camera space and gives the focal length in pixels, the two things needed
 * to place a world point on the picture.
 */
#include "app/render/Camera.h"

#include "platform/engine/Engine.h"

namespace Zandrel {

Vector3 Camera::ToView(Vector3 world) const {
    // The position comes off first, because the inverse rotation turns about the origin.
    return Rotation.Inverse() * (world - Position);
}

float Camera::FocalPixels() const {
    return MainCamera::FocalPixels(static_cast<float>(Height), VerticalFovDegrees);
}

Camera Camera::FromRig(Engine& engine, int width, int height) {
    Camera camera;
    camera.Width = width;
    camera.Height = height;
    if (std::optional<MainCamera> main = MainCamera::Find(engine)) {
        camera.Position = main->Position;
        camera.Rotation = main->Rotation;
    }
    return camera;
}

}  // namespace Zandrel
