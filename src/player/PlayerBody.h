#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/PooledFunction.h"
#include "platform/engine/Routine.h"

namespace Zandrel {

class GameObject;
class SkinnedMeshRenderer;
class Transform;

// The character's body shape: how full it looks (blend shape 0), the pulses played on a gain
// (shape 1) or a loss (shape 2), its growth scale and the dissolve between body and bubbles.
// Lives on the player's object; all fades run on the game driver.
class PlayerBody : public Behaviour {
public:
    static constexpr const char* DissolveValue = "_DissolveValue";
    static constexpr int ShapeCount = 3;
    static constexpr int FullnessShape = 0;
    static constexpr int GainPulseShape = 1;
    static constexpr int LossPulseShape = 2;

    // Finds "ScaleBody", its child "Body" and the "ManMesh" below it, whose mesh becomes
    // skinned if it is not; takes the show values. False when a part is missing.
    bool InitBodyPartial(Transform* hudTop);
    // Back to the show values.
    void ResetBodyPartial();

    // Reshapes for a gain or a loss of count at growth stage level.
    void AddBlendShapes(bool isAdd, int count, int level);
    void BlendShapesAni(bool isAdd, int level);
    void AddBodyScale(float change);
    // Fades the body in (isShow) or out over 0.5 s; onComplete runs 0.1 s after the start.
    void PlayMatAni2(bool isShow, PooledFunction<void()> onComplete);
    void DeadBlendShapesAni();

    Transform* ScaleBody() const;
    Transform* Body() const;
    SkinnedMeshRenderer* SkinMeshRender() const { return m_SkinMeshRender.Get(); }
    float PNum() const { return m_PNum; }
    float AddScaleNum() const { return m_AddScaleNum; }
    float OrginScaleNum() const { return m_OrginScaleNum; }

private:
    // Fades one blend shape from its present weight; then runs onComplete.
    void FadeShape(int shape, float to, float seconds, PooledFunction<void()> onComplete = nullptr);
    void SetDissolve(float value);
    bool RepeatsLastFade(bool isShow) const;
    void StartDissolveFade(bool isShow);

    ObjectRef<GameObject> m_ScaleBody;
    ObjectRef<GameObject> m_Body;
    ObjectRef<GameObject> m_ManMesh;
    ObjectRef<GameObject> m_HudTop;
    ObjectRef<SkinnedMeshRenderer> m_SkinMeshRender;
    float m_PNum = 0;
    float m_OrginScaleNum = 1;
    float m_AddScaleNum = 0;
    float m_OriginY = 0;
    float m_OriginHudY = 0;
    // The last dissolve fade started: its routine, direction and frame.
    RoutineHandle m_DissolveFade;
    bool m_DissolveFadeShows = false;
    int m_DissolveFadeFrame = 0;
};

}  // namespace Zandrel
