#pragma once

#include "platform/engine/Vector3.h"

namespace Zandrel {

class Entity;

// The Entity table ids of the effects the game shows.
namespace EffectId {
inline constexpr int BarrierHit = 3001;
inline constexpr int PickUpGlow = 3004;
inline constexpr int BubbleBurst = 3005;
inline constexpr int BossHit = 3006;
inline constexpr int PlayerHit = 3007;
inline constexpr int BossDust = 3008;
inline constexpr int FireBurn = 3009;
inline constexpr int NpcSplash = 3010;
inline constexpr int MoneySparkle = 3011;
inline constexpr int GrowUp = 3012;
}  // namespace EffectId

// How far over an item's origin its hit or pick-up effect shows.
inline constexpr Vector3 ItemEffectLift{0, 1, 0};

// Shows the effect of that Entity table id at a world position, for its default keep time.
void ShowEffectAt(int typeId, Vector3 position);
// Shows the effect stuck to the owner entity, at the owner's origin, moving with it.
void ShowEffectOn(int typeId, const Entity& owner);

}  // namespace Zandrel
