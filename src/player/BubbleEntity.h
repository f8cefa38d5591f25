#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "data/Entity.h"
#include "platform/engine/BlockPool.h"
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

    void Awake() override;
    void FixedUpdate() override;
    // Its show sets its place, scale, orbit and pulse; its hide puts back its model.
    bool Reusable() const override { return true; }

    // A bubble's part in a fade that it began with others.
    struct Fading {
        ObjectRef<BubbleEntity> Bubble;
        // Found once for the whole fade: its every step would search the model again.
        ObjectRef<MeshRenderer> Renderer;
    };
    using FadingList = std::vector<Fading, BlockAllocator<Fading>>;

    // An empty list with room for a cloud of that many bubbles: the lists of a run then all
    // take blocks of one size, kept ready by KeepFadesReady.
    static std::shared_ptr<FadingList> MakeFadingList(size_t cloud);
    // Pool blocks for the lists of as many fades as can run at once, for a level's load.
    static void KeepFadesReady(size_t cloud);
    // Switches the bubble on and adds it to the fade about to begin.
    void JoinFade(FadingList& fading);
    // Fades the bubbles in (isShow) or out together: one routine steps each of them in turn,
    // in the order they joined, as a routine a bubble would.
    static void PlayMatAni2(std::shared_ptr<const FadingList> bubbles, bool isShow);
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
