/*
 * Drives the boss by events and delayed calls instead of a per-frame state. The player's first
 * attack schedules StartAttack; the clip's half event then strikes the player, and its end event
 * schedules the next attack, so the cycle feeds itself until StartAttack finds no living player or
 * no animator. FlyAway turns the boss into a ragdoll and starts the path, the dust and the slide
 * mark; the end of the path leads to ComeToRest.
 */
#include "items/SceneBoss.h"

#include <array>
#include <cmath>

#include "core/GameEntry.h"
#include "core/MathUtil.h"
#include "data/ConfigKeys.h"
#include "data/EntityExtension.h"
#include "flow/Game.h"
#include "flow/LevelReader.h"
#include "items/CameraFollower.h"
#include "items/CurrentPlayer.h"
#include "items/Effect.h"
#include "items/EffectEntityData.h"
#include "items/SceneAnimator.h"
#include "items/ShowEffect.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ragdoll.h"
#include "platform/engine/Rigidbody.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerEntity.h"
#include "player/PlayerEvents.h"

namespace Zandrel {

namespace {

constexpr const char* AttackClips[] = {SceneBoss::Ani_Attack1, SceneBoss::Ani_Attack2,
                                       SceneBoss::Ani_Attack3};
// Appended to a clip's name to make an event name, such as "Ani_BoosAttack2_HalfEvent".
// InstallEvents builds these names and OnAnimationEvent matches them, so both must keep to the
// same form.
constexpr const char* StartSuffix = "_StartEvent";
constexpr const char* HalfSuffix = "_HalfEvent";
constexpr const char* EndSuffix = "_EndEvent";

// The flight from where the boss stands, along +z: bounces that die down over 40 m.
constexpr std::array<Vector3, 9> FlightPath = {{{0, 1, 5},
                                                {0, 5, 10},
                                                {0, 10, 15},
                                                {0, 5, 20},
                                                {0, 0, 25},
                                                {0, 3.5f, 30},
                                                {0, 0, 33},
                                                {0, 2, 35},
                                                {0, 0, 40}}};

constexpr Color SlideMarkColor{1, 0, 0, 1};
// Longer than the stretch with its delay (0.5 + 5 = 5.5 s), which is why the colour tween gets cut
// off before it has run its course.
constexpr float SlideMarkColorSeconds = 15;
constexpr float SlideMarkDelay = 0.5f;
constexpr float SlideMarkSeconds = 5;
constexpr float SlideMarkLength = 35;

// Gives nullptr alike for a player never set, one that is gone and one that is dead, so callers
// need a single test.
const PlayerEntity* Alive(const ObjectRef<PlayerEntity>& player) {
    const PlayerEntity* found = player.Get();
    return found && found->State != PlayerState::Dead ? found : nullptr;
}

// Runs action on the boss after the delay, on the game driver, unless the boss is gone.
template <typename Action>
void Later(SceneBoss* boss, float seconds, Action action) {
    // Holds an ObjectRef, not the raw pointer, because the boss may be destroyed before the delay
    // is over.
    ObjectRef<SceneBoss> self = boss;
    Game::GetInstance()->DelayToDo(seconds, [self, action] {
        if (SceneBoss* alive = self.Get()) {
            action(*alive);
        }
    });
}

}  // namespace

void SceneBoss::OnEnable() {
    Animator* animator = SceneAnimator(*gameObject());
    m_Animator = animator;
    // An id of 0 means nothing is installed yet. Without this test, enabling the boss again would
    // add a second listener and each blow would land twice.
    if (animator && m_ListenerId == 0) {
        InstallEvents(*animator);
    }
    m_Ragdoll = gameObject()->GetComponent<Ragdoll>();
    if (!m_Ragdoll) {
        m_Ragdoll = gameObject()->AddComponent<Ragdoll>();
    }
    if (m_Subscription == 0) {
        m_Subscription = GameEntry::Event().Subscribe(PlayerAttackEvent::EventId(), this,
                                                      &SceneBoss::OnPlayerAttack);
    }
    // Read at every enable, and before KeepEffectsReady, which divides by the attack delay.
    m_AttackNum = GameEntry::Config().GetInt(ConfigKeys::BossAttackNum);
    m_AttackDelay = GameEntry::Config().GetFloat(ConfigKeys::BossAttackDelay);
    KeepEffectsReady();
}

// A hit shows on the boss for each attack the player may make, and on the player for each of
// the boss's, as many as come within an effect's keep time.
void SceneBoss::KeepEffectsReady() const {
    // Keep time over interval, rounded up: with 3 s kept, an interval of 0.8 s gives 3.75 and so 4
    // effects. An interval of 0 or less gives 1 and avoids the division.
    auto within = [](float interval) {
        return interval > 0
                   ? static_cast<int>(std::ceil(EffectEntityData::DefaultKeepTime / interval))
                   : 1;
    };
    EntityManager& entities = GameEntry::Entity();
    EntityExtension::KeepReady<Effect>(
        entities, EffectId::BossHit,
        within(GameEntry::Config().GetFloat(ConfigKeys::PlayerAttackDelay)));
    EntityExtension::KeepReady<Effect>(entities, EffectId::PlayerHit, within(m_AttackDelay));
    EntityExtension::KeepReady<Effect>(entities, EffectId::BossDust, DustShownAtOnce);
}

// Each attack clip reports its start, its blow and its end by name.
void SceneBoss::InstallEvents(Animator& animator) {
    // The names are kept so that OnDestroy can clear the events of every clip.
    m_Clips.clear();
    for (const AnimationState& clip : animator.Clips()) {
        m_Clips.push_back(clip.Name);
    }
    for (const char* name : AttackClips) {
        const AnimationState* clip = animator.Description().FindState(name);
        if (!clip) {
            continue;
        }
        const float length = clip->Length;
        const std::string clipName = name;
        animator.AddEvent(clipName, 0, clipName + StartSuffix);
        // The "half" event sits at 0.3 of the length, not the middle: in a 2 s clip the blow lands
        // at 0.6 s.
        animator.AddEvent(clipName, HalfEventTime * length, clipName + HalfSuffix);
        animator.AddEvent(clipName, length, clipName + EndSuffix);
    }
    // Idle from its start, with the events in place.
    animator.Rebind();
    m_ListenerId = animator.AddEventListener(
        [this](const std::string& function) { OnAnimationEvent(function); });
}

void SceneBoss::Update() {
    if (Engine::Current()->GetKeyboard().GetKeyDown(KeyCode::Q)) {
        FlyAway();
    }
}

void SceneBoss::OnDestroy() {
    if (m_Subscription != 0) {
        GameEntry::Event().Unsubscribe(PlayerAttackEvent::EventId(), m_Subscription);
        m_Subscription = 0;
    }
    // Found again: a reference to a sibling reads as gone once the object is being destroyed.
    if (auto* animator = gameObject()->GetComponent<Animator>()) {
        // The listener captures this, so it must not stay on the animator after the boss is
        // destroyed.
        animator->RemoveEventListener(m_ListenerId);
        for (const std::string& clip : m_Clips) {
            animator->ClearEvents(clip);
        }
    }
    Debug::Log("清除所有事件");
}

void SceneBoss::OnPlayerAttack(void* /*sender*/, const GameEventArgs& e) {
    // The cast relies on the handler being subscribed under PlayerAttackEvent's id only.
    const auto& attack = static_cast<const PlayerAttackEvent&>(e);
    if (attack.IsFirst) {
        // Only the first attack names the opponent and starts the cycle, and it shows no hit on
        // the boss. The number drawn picks the opening attack; from there AttackEndEvent sets the
        // order.
        m_AttackPlayer = attack.Player;
        const int first = Kv::MathUtil::Random(1, 3);
        Later(this, m_AttackDelay, [first](SceneBoss& boss) { boss.StartAttack(first); });
    } else {
        Later(this, HitEffectDelay, [](SceneBoss& boss) {
            // The position is taken when the effect shows, not when the attack was reported.
            ShowEffectAt(EffectId::BossHit, boss.transform()->Position() + HitEffectOffset);
        });
    }
    // Tested apart from IsFirst, so a first attack that also beats the boss still leads to the
    // flight.
    if (attack.IsDead) {
        Later(this, FlyDelay, [](SceneBoss& boss) { boss.FlyAway(); });
    }
}

void SceneBoss::StartAttack(int n) {
    Animator* animator = m_Animator.Get();
    // Checked once the rest is over, so a player who died meanwhile ends the cycle: no clip plays,
    // and no end event schedules another.
    if (!Alive(m_AttackPlayer) || !animator) {
        return;
    }
    // The name built here must equal one of the Ani_Attack constants, as the clips' events are
    // installed under those; n = 2 gives "Ani_BoosAttack2".
    animator->CrossFade(Format("Ani_BoosAttack{0}", n), FadeSeconds);
}

void SceneBoss::OnAnimationEvent(const std::string& function) {
    // Compared in place rather than by joining the names: the events come every attack.
    auto named = [&function](std::string_view clip, std::string_view suffix) {
        // Equal size together with matching start and end means the name is exactly clip plus
        // suffix. Start events match neither test below and are ignored.
        return function.size() == clip.size() + suffix.size() && function.starts_with(clip) &&
               function.ends_with(suffix);
    };
    for (int n = 1; n <= 3; ++n) {
        const std::string_view clip = AttackClips[n - 1];
        if (named(clip, HalfSuffix)) {
            AttackHalfEvent();
        } else if (named(clip, EndSuffix)) {
            AttackEndEvent(n);
        }
    }
}

void SceneBoss::AttackHalfEvent() {
    // Tested again at the moment of the blow, since the player may have died after the clip began.
    if (Alive(m_AttackPlayer)) {
        m_AttackPlayer.Get()->BeHit(m_AttackNum);
    }
}

void SceneBoss::AttackEndEvent(int n) {
    if (Animator* animator = m_Animator.Get()) {
        animator->CrossFade(Ani_StandIdle, FadeSeconds);
    }
    // Goes round 1, 2, 3: n = 1 gives 2, and n = 3 gives 0 + 1 = 1. The rest before it counts from
    // the end of the clip.
    const int next = n % 3 + 1;
    Later(this, m_AttackDelay, [next](SceneBoss& boss) { boss.StartAttack(next); });
}

void SceneBoss::FlyAway() {
    // Both the beating attack and the Q key lead here; a second run would start another path from
    // wherever the body is by then.
    if (m_IsFlying) {
        return;
    }
    m_IsFlying = true;
    PlayerEntity* player = m_AttackPlayer.Get();
    // Before the first attack no opponent is stored, so the key falls back on the level's current
    // player to reach the camera.
    if (!player) {
        player = CurrentPlayer();
    }
    if (CameraFollower* camera = player ? player->CameraFollower.Get() : nullptr) {
        camera->Target = gameObject();
        camera->SetViewPort(ViewPort::BossFly);
    }
    if (Ragdoll* ragdoll = m_Ragdoll.Get()) {
        ragdoll->SwitchToRagdoll();
    }
    FlyAlongPath();
    StretchSlideMark();
}

void SceneBoss::FlyAlongPath() {
    // The path's offsets are added in world axes, whatever way the boss faces: from (0, 0, 100)
    // the first point is (0, 1, 105) and the last (0, 0, 140). The starting height also serves as
    // the ground for the dust.
    const Vector3 start = transform()->Position();
    std::array<Vector3, FlightPath.size()> points;
    for (size_t i = 0; i < FlightPath.size(); ++i) {
        points[i] = start + FlightPath[i];
    }
    ObjectRef<SceneBoss> self = this;
    Tweens::Path(transform(), points, FlySeconds)
        ->OnUpdate([self, start] {
            if (SceneBoss* boss = self.Get()) {
                boss->RaiseDust(start.y);
            }
        })
        .OnComplete([self] {
            if (SceneBoss* boss = self.Get()) {
                Later(boss, FreezeDelay, [](SceneBoss& alive) { alive.ComeToRest(); });
            }
        });
}

// Dust where the body touches the ground: every update while it is that low.
void SceneBoss::RaiseDust(float groundY) {
    const Vector3 at = transform()->Position();
    const float height = at.y - groundY;
    // Squaring drops the sign, so 0.05 below the starting height counts as touching just as 0.05
    // above does.
    if (height * height < GroundTouch * GroundTouch) {
        ShowEffectAt(EffectId::BossDust, at + DustOffset);
    }
}

// The body stops turning, and a moment later every limb is left where it lies.
void SceneBoss::ComeToRest() {
    Ragdoll* ragdoll = m_Ragdoll.Get();
    if (!ragdoll) {
        return;
    }
    for (Rigidbody* body : ragdoll->Bodies()) {
        // Added to the constraints already set on the body, which stay in force.
        body->constraints = body->constraints | Rigidbody::FreezeRotation;
    }
    Later(this, RestDelay, [](SceneBoss& boss) {
        // Looked up again because this runs RestDelay later, when the ragdoll may be gone.
        if (Ragdoll* bodies = boss.m_Ragdoll.Get()) {
            for (Rigidbody* body : bodies->Bodies()) {
                body->isKinematic = true;
            }
        }
    });
}

// The mark the boss slides along: it reddens over 15 s and, after a moment, stretches along
// the flight; the colour stops where it is when the stretch ends.
void SceneBoss::StretchSlideMark() {
    LevelReader* reader = LevelReader::instance();
    Transform* slice = reader ? reader->Slice() : nullptr;
    // Without a level reader or a slice the flight simply goes on without a mark.
    if (!slice) {
        return;
    }
    // Held as a reference because the colour tween's callbacks outlive this call and the renderer
    // may go before they end.
    ObjectRef<MeshRenderer> renderer = slice->gameObject()->GetComponent<MeshRenderer>();
    TweenPtr colour;
    if (renderer) {
        colour = Tweens::Color(
            [renderer] {
                MeshRenderer* mesh = renderer.Get();
                return mesh ? mesh->Material.GetColor() : SlideMarkColor;
            },
            [renderer](Color color) {
                if (MeshRenderer* mesh = renderer.Get()) {
                    mesh->Material.SetColor(color);
                }
            },
            SlideMarkColor, SlideMarkColorSeconds);
    }
    // Starts from the present scale, so only the length along z changes and x and y keep their
    // size.
    Vector3 stretched = slice->LocalScale();
    stretched.z = SlideMarkLength;
    Tweens::Scale(slice, stretched, SlideMarkSeconds)
        ->SetDelay(SlideMarkDelay)
        .OnComplete([colour] {
            // Empty when the slice has no renderer; the stretch then runs without a colour change.
            if (colour) {
                colour->Kill();
            }
        });
}

}  // namespace Zandrel
