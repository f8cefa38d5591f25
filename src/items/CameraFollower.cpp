/*
 * Eases a nested rig toward stored targets. The view port methods do not move anything themselves:
 * they write yaw, pitch, offset and step shares, and FixedUpdate walks the transforms toward those
 * values, so a change of view is a glide and not a cut. Because the parts are nested, the rig's
 * turn carries the arm, and the arm's pitch carries the camera point. Awake looks up both parts,
 * and a missing one is skipped in each step.
 */
#include "items/CameraFollower.h"

#include "items/CameraViewPortSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

constexpr float BossFlyYaw = -180;
constexpr float BossFlyPitch = 27.5f;
constexpr float TShowYaw = -50;
constexpr float TShowPitch = 20;
constexpr Vector3 TShowOffset{0, 1.8f, -4.7f};
constexpr float TShowShare = 0.05f;
constexpr float AddRotateShare = 0.1f;

// The presets of the loaded level; warns when there are none to apply.
const CameraViewPortSetting* Setting() {
    const CameraViewPortSetting* setting = CameraViewPortSetting::instance();
    if (!setting) {
        Log::Warning("The level has no camera view port setting; the view stays as it is.");
    }
    return setting;
}

// Null in gives null out, so Awake can chain two lookups: without an arm the search for the camera
// point simply finds nothing.
GameObject* FirstChild(GameObject* parent) {
    Transform* transform = parent ? parent->transform() : nullptr;
    return transform && transform->ChildCount() > 0 ? transform->GetChild(0)->gameObject()
                                                    : nullptr;
}

}  // namespace

void CameraFollower::Awake() {
    m_Arm = FirstChild(gameObject());
    m_CameraPoint = FirstChild(m_Arm.Get());
    if (!m_CameraPoint) {
        Log::Warning(
            "The camera rig needs an arm (first child) holding a camera point (its "
            "first child); it will only follow.");
    }
}

void CameraFollower::Start() {
    SetViewPort(ViewPort::CPI);
}

void CameraFollower::FixedUpdate() {
    RenderSettings& render = gameObject()->GetEngine().RenderSettings();
    // Done even without a target, so the background keeps easing while the rig stands still. With
    // a share of 0.1, a channel going from 0 to 1 reaches 0.1, then 0.19, then 0.271.
    render.BackgroundColor = Color::Lerp(render.BackgroundColor, targetColor, rotateLerpT);
    if (GameObject* target = Target.Get()) {
        Follow(*target->transform());
    }
}

// Each part starts from where it stands now, so no start point or elapsed time is kept and a
// target that changes midway is chased from there. The rig is set in world terms, the arm and the
// point in local ones, which keeps them relative to their parents.
void CameraFollower::Follow(const Transform& target) {
    Transform* rig = transform();
    rig->SetPosition(Vector3::Lerp(rig->Position(), target.Position(), followLerpT));
    rig->SetRotation(Quaternion::Nlerp(rig->Rotation(), RigTurn(target.Rotation()), rotateLerpT));
    if (Transform* arm = Arm()) {
        arm->SetLocalRotation(Quaternion::Nlerp(arm->LocalRotation(), ArmTurn(), evelLerpT));
    }
    if (Transform* point = CameraPoint()) {
        point->SetLocalPosition(
            Vector3::Lerp(point->LocalPosition(), scaleTargetPointPos, offsetLerpT));
    }
}

Quaternion CameraFollower::RigTurn(Quaternion targetRotation) {
    // The saved inputs mean nothing before the first call, so m_hasRigTurn forces that one
    // through; later calls recompute only when an input differs from its copy.
    if (!m_hasRigTurn || !SameBits(targetRotation, m_rigTurnFrom) ||
        !SameBits(targetHRotateEuler, m_rigTurnYaw)) {
        m_hasRigTurn = true;
        m_rigTurnFrom = targetRotation;
        m_rigTurnYaw = targetHRotateEuler;
        // The angles are added axis by axis before the conversion: a target facing 90 with a yaw
        // of -50 gives 40.
        m_rigTurn = Quaternion::Euler(targetRotation.EulerAngles() + targetHRotateEuler);
    }
    return m_rigTurn;
}

Quaternion CameraFollower::ArmTurn() {
    if (!m_hasArmTurn || !SameBits(targetVRotateEuler, m_armTurnPitch)) {
        m_hasArmTurn = true;
        m_armTurnPitch = targetVRotateEuler;
        m_armTurn = Quaternion::Euler(targetVRotateEuler);
    }
    return m_armTurn;
}

void CameraFollower::LateUpdate() {
    const Keyboard& keys = gameObject()->GetEngine().GetKeyboard();
    if (keys.GetKeyDown(KeyCode::C)) {
        SetViewPort(ViewPort::HomeView);
    }
    // Handled after C, so if both keys go down in the same frame CPI wins.
    if (keys.GetKeyDown(KeyCode::V)) {
        SetViewPort(ViewPort::CPI);
    }
}

void CameraFollower::SetViewPort(ViewPort port) {
    m_Viewport = port;
    ChangeViewPort();
}

void CameraFollower::ChangeViewPort() {
    // Asking for the port already applied changes nothing, so a yaw or distance altered since then
    // is kept and not reset to the preset.
    if (m_Viewport == m_CahcedPort) {
        return;
    }
    // Recorded before the switch, so a port without a case counts as well: going back to the
    // earlier port afterwards applies its preset again.
    m_CahcedPort = m_Viewport;
    switch (m_Viewport) {
        case ViewPort::HomeView:
            HomeViewPort();
            break;
        case ViewPort::CPI:
            CPIViewPort();
            break;
        case ViewPort::Battle:
            BattleViewPort();
            break;
        case ViewPort::BossFly:
            BossFlyViewPort();
            break;
        default:
            break;
    }
}

// Replaces one axis each of the yaw and pitch vectors and leaves followLerpT alone. A preset gives
// the distance behind the target as a positive z, while the local position needs a negative one:
// an offset of (0, 2, 5) becomes (0, 2, -5).
void CameraFollower::Apply(const CameraViewPortSettingSo& preset) {
    targetHRotateEuler.y = preset.rotate;
    targetVRotateEuler.x = preset.evel;
    scaleTargetPointPos = {preset.offset.x, preset.offset.y, -preset.offset.z};
    rotateLerpT = preset.rotateT;
    evelLerpT = preset.evelT;
    offsetLerpT = preset.offsetT;
}

void CameraFollower::HomeViewPort() {
    if (const CameraViewPortSetting* setting = Setting()) {
        Apply(setting->Move);
    }
}

void CameraFollower::CPIViewPort() {
    if (const CameraViewPortSetting* setting = Setting()) {
        Apply(setting->CPI);
    }
}

void CameraFollower::BattleViewPort() {
    if (const CameraViewPortSetting* setting = Setting()) {
        Apply(setting->Battle);
    }
}

void CameraFollower::BossFlyViewPort() {
    const CameraViewPortSetting* setting = Setting();
    if (!setting) {
        return;
    }
    // The battle view's height and distance, seen from the target's front.
    CameraViewPortSettingSo turned = setting->Battle;
    // This is a copy, so the changes leave the shared battle preset as it was; the step shares
    // still come from that preset.
    turned.rotate = BossFlyYaw;
    turned.evel = BossFlyPitch;
    turned.offset.x = 0;
    Apply(turned);
}

void CameraFollower::StageViewPort() {
    if (const CameraViewPortSetting* setting = Setting()) {
        Apply(setting->Stage);
    }
}

void CameraFollower::FlashViewPort(float) {
    if (const CameraViewPortSetting* setting = Setting()) {
        Apply(setting->Dance);
    }
}

void CameraFollower::ShopViewPort(float) {
    if (const CameraViewPortSetting* setting = Setting()) {
        Apply(setting->Shop);
    }
}

// Uses constants only, so it also works in a level without presets. TShowOffset already has a
// negative z and goes in as it stands, without the sign change made in Apply.
void CameraFollower::TShowViewPort(float) {
    targetHRotateEuler.y = TShowYaw;
    targetVRotateEuler.x = TShowPitch;
    scaleTargetPointPos = TShowOffset;
    rotateLerpT = TShowShare;
    evelLerpT = TShowShare;
    offsetLerpT = TShowShare;
}

// The offset and the shares stay as the last view left them, so the turn back runs at that view's
// pace.
void CameraFollower::FlashLast(float) {
    targetHRotateEuler.y = 0;
    targetVRotateEuler.x = 0;
}

void CameraFollower::setRotateEulerY(float y, float /*lerp*/) {
    targetHRotateEuler.y = y;
}

void CameraFollower::AddRotateEulerY(float y) {
    // This share outlasts the call, until a preset or another view sets a new one. The yaw adds up
    // without wrapping: 350 plus 20 is stored as 370, the same rotation as 10.
    rotateLerpT = AddRotateShare;
    targetHRotateEuler.y += y;
}

void CameraFollower::SetDistance(float distance) {
    m_Distance = distance;
    // Taken as local z without a sign change: a distance of -5 puts the point where a preset
    // offset z of 5 does.
    scaleTargetPointPos.z = m_Distance;
}

void CameraFollower::AddDistance(float d) {
    SetDistance(m_Distance + d);
}

Transform* CameraFollower::Arm() const {
    GameObject* arm = m_Arm.Get();
    return arm ? arm->transform() : nullptr;
}

Transform* CameraFollower::CameraPoint() const {
    GameObject* point = m_CameraPoint.Get();
    return point ? point->transform() : nullptr;
}

}  // namespace Zandrel
