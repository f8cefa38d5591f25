#include "app/render/Camera.h"

#include <cmath>
#include <numbers>

#include "flow/LevelReader.h"
#include "items/CameraFollower.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

Vector3 Camera::ToView(Vector3 world) const {
    return Rotation.Inverse() * (world - Position);
}

float Camera::FocalPixels() const {
    float halfFov = VerticalFovDegrees * std::numbers::pi_v<float> / 360;
    return 0.5f * static_cast<float>(Height) / std::tan(halfFov);
}

Camera Camera::FromRig(Engine& engine, int width, int height) {
    Camera camera;
    camera.Width = width;
    camera.Height = height;
    GameObject* rig = engine.FindActiveObjectWithTag(LevelReader::CameraFollowerTag);
    const CameraFollower* follower = rig ? rig->GetComponent<CameraFollower>() : nullptr;
    if (const Transform* point = follower ? follower->CameraPoint() : nullptr) {
        camera.Position = point->Position();
        camera.Rotation = point->Rotation();
    }
    return camera;
}

}  // namespace Zandrel
