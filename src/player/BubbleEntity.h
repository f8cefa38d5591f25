#pragma once

#include <memory>

#include "data/Entity.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/PooledFunction.h"

namespace Zandrel {

class BubbleEntityData;
class GameObject;
class MeshRenderer;
class MyPlayerEntity;
class Rigidbody;

// One bubble of the player's cloud: it orbits the player on its own randomised path, pulses
// in size, and fades in or out when the player changes form.
class BubbleEntity : public Entity {
public:
    static constexpr float FadeSeconds = 0.8f;
    static constexpr float CompleteDelay = 0.1f;

    void Awake() override;
    void FixedUpdate() override;
    // Its show sets its place, scale, orbit and pulse; its hide puts back its model.
    bool Reusable() const override { return true; }

    // Fades in (isShow) or out; onComplete runs 0.1 s after the start.
    void PlayMatAni2(bool isShow, PooledFunction<void()> onComplete);
    // Shows or hides the trail: the children of the bubble's model.
    void IsTaril(bool value);

    const BubbleEntityData* Data() const { return m_Data.get(); }
    MyPlayerEntity* Follow() const;

    float xAngle = 0;
    float yAngle = 20;
    float zAngle = 100;
    float xr = 1;
    float yr = 1;
    float zr = 1;
    float speed = 100;

protected:
    void OnInit(const std::shared_ptr<EntityUserData>& userData) override;
    void OnShow(const std::shared_ptr<EntityUserData>& userData) override;
    // Leaves the model as its asset made it: the fades change its dissolve, shadow and trail.
    void OnHide(bool isShutdown) override;

private:
    void RandomiseOrbit();
    void StartPulse();
    MeshRenderer* Renderer() const;

    std::shared_ptr<BubbleEntityData> m_Data;
    ObjectRef<Rigidbody> cacheedRigidbody;
    ObjectRef<GameObject> followTargetTrans;
};

}  // namespace Zandrel
