/*
 * Runs a pick-up that wobbles while it waits and is used up once. Start finds the skinned mesh and
 * sets a timer whose ticks call Wobble, which fades each blend shape to a random weight and then
 * to a calmer one. IOnSetActive marks the bubble dead and switches its object off, while
 * IOnShowEff shows the burst and the player's glow.
 */
#include "items/SceneBubble.h"

#include "core/GameEntry.h"
#include "core/MathUtil.h"
#include "data/ConfigKeys.h"
#include "flow/Game.h"
#include "items/CurrentPlayer.h"
#include "items/ShowEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ConfigManager.h"
#include "player/MyPlayerEntity.h"

namespace Zandrel {

namespace {

constexpr float WobblePeriod = 1;
// Half of WobblePeriod: a shape's two fades take 0.5 + 0.5 = 1 second, which fills one period.
constexpr float WobbleFade = 0.5f;

}  // namespace

void SceneBubble::Start() {
    m_Renderer = gameObject()->GetComponent<SkinnedMeshRenderer>();
    // Without a mesh there is nothing to wobble, so no timer is started.
    if (!m_Renderer) {
        return;
    }
    ObjectRef<SceneBubble> self = this;
    Game::GetInstance()->DelayToDo(
        WobblePeriod,
        [self] {
            // The timer holds a reference that is looked up again on each tick, so a tick after
            // the bubble is gone does nothing.
            if (SceneBubble* bubble = self.Get()) {
                bubble->Wobble();
            }
        },
        -1);
}

int SceneBubble::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleAddEnergy);
}

void SceneBubble::IOnSetActive(Vector3 /*pos*/) {
    m_IsDead = true;
    Inactive();
}

void SceneBubble::IOnShowEff() {
    // The burst belongs to a place and needs no player; the glow hangs on the player and is
    // skipped when there is none.
    ShowEffectAt(EffectId::BubbleBurst, transform()->Position());
    if (MyPlayerEntity* player = CurrentPlayer()) {
        ShowEffectOn(EffectId::PickUpGlow, *player);
    }
}

// The three shapes start together each tick, whether or not the last tick's fades ended.
void SceneBubble::Wobble() {
    for (int shape = 0; shape < WobbleShapeCount; ++shape) {
        WobbleShape(shape);
    }
}

void SceneBubble::WobbleShape(int shape) {
    SkinnedMeshRenderer* renderer = m_Renderer.Get();
    if (!renderer) {
        return;
    }
    ObjectRef<SkinnedMeshRenderer> target = m_Renderer;
    auto setWeight = [target, shape](float weight) {
        if (SkinnedMeshRenderer* mesh = target.Get()) {
            mesh->SetBlendShapeWeight(shape, weight);
        }
    };
    // Runs when the first fade ends and reads the weight at that moment, so the second fade, to
    // between 10 and 50, continues without a jump.
    auto settle = [target, shape, setWeight] {
        if (SkinnedMeshRenderer* mesh = target.Get()) {
            Game::GetInstance()->FadeValue(mesh->GetBlendShapeWeight(shape),
                                           Kv::MathUtil::Random(10.0f, 50.0f), WobbleFade,
                                           setWeight);
        }
    };
    Game::GetInstance()->FadeValue(renderer->GetBlendShapeWeight(shape),
                                   Kv::MathUtil::Random(0.0f, 100.0f), WobbleFade, setWeight,
                                   settle);
}

}  // namespace Zandrel
