/*
 * Moves, pulses and fades the bubbles around a player. OnShow takes the player from the data,
 * picks a random orbit and starts the pulse; FixedUpdate then steers the body towards a moving
 * point on that orbit. Fades run for a whole group: a list from MakeFadingList is filled through
 * JoinFade and handed to PlayMatAni2. Because bubbles are reused, OnShow and OnHide have to undo
 * whatever the last use changed.
 */
#include "player/BubbleEntity.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GameEntry.h"
#include "core/MathUtil.h"
#include "data/ConfigKeys.h"
#include "flow/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/framework/ConfigManager.h"
#include "platform/tween/Tweens.h"
#include "player/BubbleEntityData.h"
#include "player/MyPlayerEntity.h"
#include "player/PlayerBody.h"

namespace Zandrel {

namespace {

// Degrees per second, either way round; none is near zero, so no orbit stands still.
constexpr std::array<float, 6> Speeds = {-360, -270, -180, 180, 270, 360};
constexpr float DegreesPerRadian = 57.29578f;
constexpr float MaxGain = 30;

// Kept within one turn: the cosine of a large angle takes the math library's slow path.
float Advance(float angle, float step) {
    angle += step;
    // One correction is enough while a step stays under a full turn. For example, 179 plus 7.2
    // gives 186.2, which becomes -173.8.
    if (angle > 180) {
        angle -= 360;
    } else if (angle < -180) {
        angle += 360;
    }
    return angle;
}

float Config(std::string_view key) {
    return GameEntry::Config().GetFloat(key);
}

}  // namespace

// What the shows and fades would add to the object is added once, when it is made, so that a
// bubble kept ready is shown without building anything.
void BubbleEntity::Awake() {
    Entity::Awake();
    if (!gameObject()->GetComponent<Rigidbody>()) {
        gameObject()->AddComponent<Rigidbody>()->useGravity = false;
    }
    if (MeshRenderer* mesh = Renderer()) {
        mesh->Material.SetFloat(PlayerBody::DissolveValue, 0);
    }
}

void BubbleEntity::OnInit(const std::shared_ptr<EntityUserData>& userData) {
    Entity::OnInit(userData);
    // The entity asset cannot give the bubble a body; it floats where its velocity takes it.
    auto* body = gameObject()->GetComponent<Rigidbody>();
    if (!body) {
        body = gameObject()->AddComponent<Rigidbody>();
        body->useGravity = false;
    }
    cacheedRigidbody = body;
}

void BubbleEntity::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    Entity::OnShow(userData);
    // StartPulse multiplies the scale it finds, so without this reset a reused bubble would carry
    // over the size its last pulse left.
    transform()->SetLocalScale(Vector3::One());
    transform()->SetLocalRotation(Quaternion::Identity());
    m_Data = std::dynamic_pointer_cast<BubbleEntityData>(userData);
    MyPlayerEntity* follow = m_Data ? m_Data->m_Follow.Get() : nullptr;
    // Data of another type, or a player that is gone, leaves the bubble without orbit or pulse,
    // and FixedUpdate then returns early.
    if (!follow) {
        m_Data = nullptr;
        return;
    }
    followTargetTrans = follow->gameObject();
    RandomiseOrbit();
    // In any other form the bubble stays switched off until JoinFade turns it on for a fade.
    gameObject()->SetActive(follow->MyPlayerState == MyPlayerState::Bubble);
    StartPulse();
}

void BubbleEntity::OnHide(bool isShutdown) {
    Entity::OnHide(isShutdown);
    IsTaril(true);
    if (MeshRenderer* mesh = Renderer()) {
        mesh->CastShadows = true;
        mesh->Material.SetFloat(PlayerBody::DissolveValue, 0);
    }
}

// The axes get their own start angles and radii but share one speed, so the path is a closed loop
// of its own shape for each bubble.
void BubbleEntity::RandomiseOrbit() {
    xAngle = Kv::MathUtil::Random(-180.0f, 180.0f);
    yAngle = Kv::MathUtil::Random(-180.0f, 180.0f);
    zAngle = Kv::MathUtil::Random(-180.0f, 180.0f);
    xr = Kv::MathUtil::Random(0.2f, 0.5f);
    yr = Kv::MathUtil::Random(0.2f, 1.0f);
    zr = Kv::MathUtil::Random(0.2f, 0.5f);
    speed = Kv::MathUtil::RandomOneFormArr(std::span<const float>(Speeds));
}

void BubbleEntity::StartPulse() {
    float start = Kv::MathUtil::Random(Config(ConfigKeys::BubbleMinScaleInit),
                                       Config(ConfigKeys::BubbleMaxScaleInit));
    Vector3 scale = transform()->LocalScale() * start;
    transform()->SetLocalScale(scale);
    // The target is relative to the start size: a start of 0.5 and a factor of 1.2 pulse from 0.5
    // to 0.6.
    Vector3 target = scale * Kv::MathUtil::Random(Config(ConfigKeys::BubbleMinScaleTarget),
                                                  Config(ConfigKeys::BubbleMaxScaleTarget));
    float seconds = Kv::MathUtil::Random(Config(ConfigKeys::BubbleMinScaleTime),
                                         Config(ConfigKeys::BubbleMaxScaleTime));
    Tweens::Scale(transform(), target, seconds)
        ->SetEase(Ease::InOutBack)
        .SetLoops(-1, LoopType::Restart);
}

MyPlayerEntity* BubbleEntity::Follow() const {
    return m_Data ? m_Data->m_Follow.Get() : nullptr;
}

// Orbits the followed player; the cloud rises as its body grows.
void BubbleEntity::FixedUpdate() {
    MyPlayerEntity* player = Follow();
    GameObject* centre = followTargetTrans.Get();
    Rigidbody* body = cacheedRigidbody.Get();
    if (!player || !centre || !body) {
        return;
    }
    float step = speed * gameObject()->GetEngine().GetTime().FixedDeltaTime;
    xAngle = Advance(xAngle, step);
    yAngle = Advance(yAngle, step);
    zAngle = Advance(zAngle, step);
    Vector3 f = centre->transform()->Position();
    float rise = player->AddScaleNum();
    // The orbit's middle lies one unit above the player's position, plus the rise.
    Vector3 target{f.x + std::cos(xAngle / DegreesPerRadian) * xr,
                   f.y + std::cos(yAngle / DegreesPerRadian) * yr + 1 + rise,
                   f.z + std::cos(zAngle / DegreesPerRadian) * zr};
    // The higher the target, the harder the pull. With no rise and yr at 1, g runs from 1 to 3 and
    // the gain from 1 to 27; a rise of 0.5 would reach 42.9 at the top, which is cut to MaxGain.
    float g = target.y - f.y + 1;
    float gain = std::clamp(g * g * g, 1.0f, MaxGain);
    // The speed is in proportion to the distance left, so the bubble eases in. At MaxGain it does
    // not overshoot while the fixed step is under 1/30 second.
    body->velocity = (target - transform()->Position()) * gain;
}

MeshRenderer* BubbleEntity::Renderer() const {
    return gameObject()->GetComponentInChildren<MeshRenderer>(true);
}

std::shared_ptr<BubbleEntity::FadingList> BubbleEntity::MakeFadingList(size_t cloud) {
    auto fading = MakePooledShared<FadingList>();
    fading->reserve(cloud);
    return fading;
}

// A change of form can follow the last one no sooner than its completion delay.
void BubbleEntity::KeepFadesReady(size_t cloud) {
    // 0.8 over 0.1 gives 8, and one more makes room for 9 lists at once.
    const auto fadesAtOnce = static_cast<size_t>(std::ceil(FadeSeconds / CompleteDelay)) + 1;
    // The size matches what MakeFadingList reserves, provided both are given the same cloud.
    BlockPool::Reserve(cloud * sizeof(Fading), fadesAtOnce);
}

void BubbleEntity::JoinFade(FadingList& fading) {
    gameObject()->SetActive(true);
    fading.push_back({this, Renderer()});
}

// The fade's first step comes at once and sets every dissolve, so none is set before it.
void BubbleEntity::PlayMatAni2(std::shared_ptr<const FadingList> bubbles, bool isShow) {
    float target = isShow ? 0.0f : 1.0f;
    // Both callbacks share the list, which keeps it alive for as long as the fade holds them.
    Game::GetInstance()->FadeValue(
        isShow ? 1.0f : 0.0f, target, FadeSeconds,
        [bubbles](float value) {
            for (const Fading& one : *bubbles) {
                // A bubble destroyed during the fade is skipped and the others carry on.
                if (MeshRenderer* mesh = one.Bubble ? one.Renderer.Get() : nullptr) {
                    mesh->Material.SetFloat(PlayerBody::DissolveValue, value);
                }
            }
        },
        [bubbles, isShow, target] {
            for (const Fading& one : *bubbles) {
                BubbleEntity* bubble = one.Bubble.Get();
                if (!bubble) {
                    continue;
                }
                // Trail and shadow change only at the end: they appear once the bubble is solid,
                // and go once it has dissolved. The object itself stays switched on.
                bubble->IsTaril(isShow);
                if (MeshRenderer* mesh = bubble->Renderer()) {
                    mesh->CastShadows = isShow;
                    mesh->Material.SetFloat(PlayerBody::DissolveValue, target);
                }
            }
        });
}

void BubbleEntity::IsTaril(bool value) {
    MeshRenderer* mesh = Renderer();
    if (!mesh) {
        return;
    }
    Transform* model = mesh->transform();
    // Only the direct children are switched; the model's own object keeps its state.
    for (size_t i = 0; i < model->ChildCount(); ++i) {
        model->GetChild(i)->gameObject()->SetActive(value);
    }
}

}  // namespace Zandrel
