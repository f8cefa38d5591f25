#pragma once

#include "items/ViewPort.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class GameObject;
class Transform;
struct CameraViewPortSettingSo;

// The camera rig's behaviour, on the object tagged "CameraFollower": that object follows the
// target and turns with it plus a yaw, its first child (the arm) pitches, and the arm's first
// child (the camera point, where the picture is seen from) sits at an offset. Every physics
// step each of them covers its share of the way to its target, and the background colour
// eases to targetColor. The shares are per step, so the easing speed follows the step rate.
class CameraFollower : public Behaviour {
public:
    // Not followed while absent: the rig stays where it is.
    ObjectRef<GameObject> Target;
    float followLerpT = 0.05f;
    // Also the share of the background colour.
    float rotateLerpT = 0.1f;
    float evelLerpT = 0.1f;
    float offsetLerpT = 0.1f;
    // Yaw (y), added to the target's own rotation.
    Vector3 targetHRotateEuler;
    // Pitch (x), the arm's local rotation.
    Vector3 targetVRotateEuler;
    // The camera point's local position.
    Vector3 scaleTargetPointPos;
    Color startColor{0.4f, 0.76f, 1, 1};
    Color specColor{1, 0.59f, 0.33f, 1};
    Color targetColor{0, 0, 0, 0};

    // Finds the arm and the camera point.
    void Awake() override;
    // Requests CPI.
    void Start() override;
    void FixedUpdate() override;
    // Developer keys, read after the frame's updates: C requests HomeView, V requests CPI.
    void LateUpdate() override;

    // Remembers the port and applies it, unless it is the one last applied this way. Only
    // HomeView, CPI, Battle and BossFly move the rig; any other port is only remembered.
    void SetViewPort(ViewPort port);
    void HomeViewPort();
    void CPIViewPort();
    void BattleViewPort();
    // Turned round to face the target from the front, at the battle view's height and distance.
    void BossFlyViewPort();
    void StageViewPort();
    void FlashViewPort(float);
    void ShopViewPort(float);
    void TShowViewPort(float);
    // Back to no yaw and no pitch.
    void FlashLast(float);
    void ChangeColorToStart() { targetColor = startColor; }
    void ChangeColorToSpec() { targetColor = specColor; }
    void SetCameraColor(Color color) { targetColor = color; }
    Vector3 RotateEuler() const { return targetHRotateEuler; }
    void setRotateEulerY(float y, float lerp);
    void AddRotateEulerY(float y);
    // Setting or adding to the distance also makes it the camera point's z target.
    float Distance() const { return m_Distance; }
    void SetDistance(float distance);
    void AddDistance(float d);

    // nullptr when the rig lacks them.
    Transform* Arm() const;
    Transform* CameraPoint() const;

private:
    void ChangeViewPort();
    void Apply(const CameraViewPortSettingSo& preset);
    void Follow(const Transform& target);
    // The rotations the rig and the arm ease to, worked out again only when what they are made
    // from changes (the target's rotation and the yaw; the pitch): both stay put for most steps.
    Quaternion RigTurn(Quaternion targetRotation);
    Quaternion ArmTurn();

    ViewPort m_Viewport = ViewPort::None;
    // The port last applied through SetViewPort.
    ViewPort m_CahcedPort = ViewPort::None;
    float m_Distance = 0;
    ObjectRef<GameObject> m_Arm;
    ObjectRef<GameObject> m_CameraPoint;
    bool m_hasRigTurn = false;
    Quaternion m_rigTurnFrom;
    Vector3 m_rigTurnYaw;
    Quaternion m_rigTurn;
    bool m_hasArmTurn = false;
    Vector3 m_armTurnPitch;
    Quaternion m_armTurn;
};

}  // namespace Zandrel
