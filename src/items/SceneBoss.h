#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Vector3.h"
#include "platform/framework/EventBus.h"

namespace Zandrel {

class Animator;
class PlayerEntity;
class Ragdoll;

// The level's boss behind the battle line, bound by the level reader to "Boss1" under "END".
// It answers the player's attack events: once the battle begins it strikes on its own rhythm
// (attacks 1, 2, 3, 1, ... with a rest before each, one hit at 0.3 of each attack clip) until
// the player is dead; each player attack shows a hit on it; the attack that beats it throws
// it away as a ragdoll along a fixed path while the slide mark below it stretches and reddens.
class SceneBoss : public Behaviour {
public:
    static constexpr const char* Ani_StandIdle = "Ani_BoosIdle1";
    static constexpr const char* Ani_Attack1 = "Ani_BoosAttack1";
    static constexpr const char* Ani_Attack2 = "Ani_BoosAttack2";
    static constexpr const char* Ani_Attack3 = "Ani_BoosAttack3";
    // Share of an attack clip's length at which its blow lands.
    static constexpr float HalfEventTime = 0.3f;
    static constexpr float FadeSeconds = 0.3f;
    // From the attack that beats the boss to its flight, and to the hit shown on it.
    static constexpr float FlyDelay = 0.4f;
    static constexpr float HitEffectDelay = 0.5f;
    static constexpr float FlySeconds = 5;
    // After the flight the body stops turning, and a little later comes to rest.
    static constexpr float FreezeDelay = 1.5f;
    static constexpr float RestDelay = 0.5f;
    // Where the hit on the boss and the dust of its flight show, from its origin.
    static constexpr Vector3 HitEffectOffset{0, 1.5f, -0.8f};
    static constexpr Vector3 DustOffset{0, 0.5f, -0.8f};
    // Nearer than this to the height it flew from, the body touches the ground.
    static constexpr float GroundTouch = 0.1f;
    // The flight touches the ground for about 0.4 s, raising a dust every frame of it: 24 at
    // 60 frames a second, all still shown when the last comes.
    static constexpr int DustShownAtOnce = 24;

    // Installs the attack events (the first time), finds the ragdoll, joins the fight's events
    // and keeps the fight's effects ready.
    void OnEnable() override;
    // The developer key Q throws the boss away at once.
    void Update() override;
    void OnDestroy() override;

    // Attack n (1 to 3) unless the player is dead.
    void StartAttack(int n);
    // Once only: ragdoll, flight along the path, slide mark.
    void FlyAway();
    bool IsFlying() const { return m_IsFlying; }

private:
    void KeepEffectsReady() const;

    void OnPlayerAttack(void* sender, const GameEventArgs& e);
    void InstallEvents(Animator& animator);
    void OnAnimationEvent(const std::string& function);
    void AttackHalfEvent();
    void AttackEndEvent(int n);
    void FlyAlongPath();
    void RaiseDust(float groundY);
    void ComeToRest();
    void StretchSlideMark();

    ObjectRef<Animator> m_Animator;
    // Names of the animator's clips.
    std::vector<std::string> m_Clips;
    ObjectRef<Ragdoll> m_Ragdoll;
    ObjectRef<PlayerEntity> m_AttackPlayer;
    int m_AttackNum = 0;
    float m_AttackDelay = 0;
    EventSubscription m_Subscription = 0;
    int m_ListenerId = 0;
    bool m_IsFlying = false;
};

}  // namespace Zandrel
