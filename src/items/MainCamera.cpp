/*
 * Takes the pose of the rig's camera point as a copy and projects world points through it. Find
 * must be called again once the rig has moved, as a MainCamera does not follow it.
 */
#include "items/MainCamera.h"

#include <cmath>
#include <numbers>

#include "flow/LevelReader.h"
#include "items/CameraFollower.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

std::optional<MainCamera> MainCamera::Find(Engine& engine) {
    GameObject* rig = engine.FindActiveObjectWithTag(LevelReader::CameraFollowerTag);
    const CameraFollower* follower = rig ? rig->GetComponent<CameraFollower>() : nullptr;
    const Transform* point = follower ? follower->CameraPoint() : nullptr;
    if (point == nullptr) {
        return std::nullopt;
    }
    return MainCamera{point->Position(), point->Rotation()};
}

std::optional<Vector2> MainCamera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    // Nearer than this a point is as good as behind the lens.
    constexpr float NearestDepth = 1e-3f;
    // The inverse rotation turns the world offset into the camera's axes, which makes view.z the
    // depth.
    Vector3 view = Rotation.Inverse() * (world - Position);
    if (view.z < NearestDepth) {
        return std::nullopt;
    }
    float focal = FocalPixels(screenSize.y);
    // At 1920 by 1080 the focal length is about 935, so view (1, 0, 10) lands about 93.5 pixels
    // right of the centre.
    return Vector2{screenSize.x / 2 + focal * view.x / view.z,
                   screenSize.y / 2 - focal * view.y / view.z};
}

float MainCamera::FocalPixels(float screenHeight, float verticalFovDegrees) {
    // Dividing by 360 halves the angle and converts it to radians at once.
    float halfFov = verticalFovDegrees * std::numbers::pi_v<float> / 360;
    return 0.5f * screenHeight / std::tan(halfFov);
}

}  // namespace Zandrel
