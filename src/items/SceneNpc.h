#pragma once

#include "items/ItemContracts.h"
#include "platform/engine/Behaviour.h"

namespace Zandrel {

// A musketeer that shoots at the character: it costs energy in either form, makes the body
// strike back, and then flies off to its side and is gone. Its side comes from its name:
// "NPC1" flies to its left, "NPC2" (or a name without "NPC") to its right.
// Bound by the level reader to its scene object.
class SceneNpc : public Behaviour,
                 public IAddItemByCount,
                 public ISetActive,
                 public IShowEffect,
                 public IShouldFeedback {
public:
    static constexpr const char* AttackState = "Ani_NpcAttack1";
    static constexpr float AttackFade = 0.2f;
    static constexpr float FlyAngle = 60;
    static constexpr float FlyNear = 20;
    static constexpr float FlyFar = 30;
    static constexpr float FlySeconds = 2;

    void Awake() override;

    // Musketeer. The first question starts the fly-away: one contact asks several times.
    ItemType IGetItemType() override;
    // "Bubble.SubEnergyMusketeer", read at every question so a changed configuration applies.
    int IGetItemCount() override;
    bool IsDead() const override { return m_IsDead; }
    // Used up, but it stays in sight until it has flown off.
    void IOnSetActive(Vector3 pos) override;
    void IOnShowEff() override;
    bool IVibrate() override { return true; }

    bool IsLeft() const { return m_IsLeft; }

private:
    // Its back, turned to its side about its up, then tilted half as far about its front.
    Vector3 FlyDirection() const;
    void FlyAway();

    bool m_IsLeft = false;
    bool m_IsDead = false;
    bool m_IsFlying = false;
};

}  // namespace Zandrel
