#pragma once

#include <functional>
#include <memory>

#include "data/Entity.h"
#include "platform/engine/ObjectRef.h"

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

    void FixedUpdate() override;

    // Fades in (isShow) or out; onComplete runs 0.1 s after the start.
    void PlayMatAni2(bool isShow, std::function<void()> onComplete);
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

private:
    void RandomiseOrbit();
    void StartPulse();
    MeshRenderer* Renderer() const;

    std::shared_ptr<BubbleEntityData> m_Data;
    ObjectRef<Rigidbody> cacheedRigidbody;
    ObjectRef<GameObject> followTargetTrans;
};

}  // namespace Zandrel
