#pragma once

#include "app/render/Camera.h"
#include "platform/engine/Quaternion.h"

namespace Zandrel::TestSupport {

// Puts the camera at eye, looking at target.
inline void LookAt(Camera& camera, Vector3 eye, Vector3 target) {
    camera.Position = eye;
    camera.Rotation = Quaternion::LookRotation(target - eye);
}

}  // namespace Zandrel::TestSupport
