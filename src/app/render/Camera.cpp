#include "app/render/Camera.h"

#include <cmath>
#include <numbers>

#include "core/GameEntry.h"
#include "flow/Game.h"
#include "flow/GameBase.h"
#include "platform/engine/Engine.h"
#include "platform/spline/Spline.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

namespace {

constexpr float Behind = 9;
constexpr float Above = 5;
constexpr float LookAhead = 4;
constexpr float LookHeight = 1;

// The character's position, when a level is being played.
bool PlayerPosition(Vector3& out) {
    if (!GameEntry::IsCreated()) {
        return false;
    }
    GameBase* mode = Game::GetInstance()->CurrentGame();
    MyPlayerEntity* player = mode ? mode->Player() : nullptr;
    if (!player || !player->gameObject()->ActiveInHierarchy()) {
        return false;
    }
    out = player->transform()->Position();
    return true;
}

}  // namespace

void Camera::LookAt(Vector3 eye, Vector3 target) {
    Position = eye;
    Rotation = Quaternion::LookRotation(target - eye);
}

Vector3 Camera::ToView(Vector3 world) const {
    return Rotation.Inverse() * (world - Position);
}

float Camera::FocalPixels() const {
    float halfFov = VerticalFovDegrees * std::numbers::pi_v<float> / 360;
    return 0.5f * static_cast<float>(Height) / std::tan(halfFov);
}

Camera Camera::Follow(Engine& engine, int width, int height) {
    Camera camera;
    camera.Width = width;
    camera.Height = height;
    GameObject* track = engine.FindActiveObjectWithTag("Track");
    Spline* spline = track ? track->GetComponent<Spline>() : nullptr;
    Vector3 focus = track ? track->transform()->Position() : Vector3::Zero();
    bool hasPlayer = PlayerPosition(focus);
    Vector3 ahead = Vector3::Forward();
    if (spline && spline->Length() > 0) {
        float distance = hasPlayer ? spline->GetNearestDistance(focus) : 0;
        if (!hasPlayer) {
            focus = spline->GetPointAtDistance(0);
        }
        ahead = spline->GetTangentAtDistance(distance);
        ahead.y = 0;
        ahead = ahead.SqrMagnitude() > 1e-6f ? ahead.Normalized() : Vector3::Forward();
    }
    Vector3 eye = focus - ahead * Behind + Vector3::Up() * Above;
    camera.LookAt(eye, focus + ahead * LookAhead + Vector3::Up() * LookHeight);
    return camera;
}

}  // namespace Zandrel
