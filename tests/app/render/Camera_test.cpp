/*
 * Checks where the camera is placed and turned from the objects in the engine. One test has no rig
 * and expects the origin with no rotation. The other builds a rig, an arm and a camera point as
 * parent and child, and compares the camera with the point's world position and the combined
 * rotation.
 */
#include "app/render/Camera.h"

#include <gtest/gtest.h>

#include "items/CameraFollower.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Transform.h"

namespace Zandrel {
namespace {

using TestSupport::Near;
using TestSupport::SameRotation;

TEST(CameraTest, WithoutARigThePictureIsSeenFromTheOrigin) {
    Engine engine;
    Camera camera = Camera::FromRig(engine, 90, 160);
    EXPECT_EQ(camera.Width, 90);
    EXPECT_EQ(camera.Height, 160);
    EXPECT_TRUE(Near(camera.Position, Vector3::Zero()));
    EXPECT_TRUE(SameRotation(camera.Rotation, Quaternion::Identity()));
}

TEST(CameraTest, ThePictureIsSeenFromTheRigsCameraPointAlongTheArm) {
    Engine engine;
    GameObject* rig = engine.CreateGameObject("CameraFollower");
    // The rig gets its tag, arm and point before the component is added, so they already exist if
    // it looks for them then.
    rig->SetTag("CameraFollower");
    rig->transform()->SetPosition({2, 0, 10});
    rig->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* arm = engine.CreateGameObject("Arm", rig->transform());
    arm->transform()->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    GameObject* point = engine.CreateGameObject("CameraPoint", arm->transform());
    point->transform()->SetLocalPosition({0, 0, -10});
    rig->AddComponent<CameraFollower>();

    Camera camera = Camera::FromRig(engine, 720, 1280);
    EXPECT_TRUE(Near(camera.Position, point->transform()->Position()));
    // The rig's 90 degree turn and the arm's 30 degree tilt combine, as the arm is the rig's
    // child.
    EXPECT_TRUE(SameRotation(camera.Rotation, Quaternion::Euler(30, 90, 0)));
    // The rig's own position is 10 m straight ahead, in the middle of the picture.
    EXPECT_TRUE(Near(camera.ToView({2, 0, 10}), {0, 0, 10}));
}

}  // namespace
}  // namespace Zandrel
