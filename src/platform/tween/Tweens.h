#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Zandrel {

class Transform;

// Starting tweens on the current engine (Engine::Current()->Tweens()). Each starts with
// DefaultEase() (punches and sequences with Linear) and plays from the next frame, in scaled time
// unless SetUpdate(true). A tween on a Transform has it as its target and is killed, silently, when
// its object is destroyed. Without an engine, or with a null Transform, the tween comes back
// already killed and an error is logged.
namespace Tweens {

using Sequence = Zandrel::Sequence;

TweenPtr Move(Transform* transform, Vector3 to, float duration);
TweenPtr LocalMove(Transform* transform, Vector3 to, float duration);
// Euler angles in degrees; each angle takes the shorter way round.
TweenPtr Rotate(Transform* transform, Vector3 eulerTo, float duration);
TweenPtr LocalRotate(Transform* transform, Vector3 eulerTo, float duration);
// The local scale.
TweenPtr Scale(Transform* transform, Vector3 to, float duration);
// Shakes the local scale (or local position) out towards start + punch and back, vibrato
// times, ending where it began. elasticity 0..1: how far it swings past the start.
TweenPtr PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
TweenPtr PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
TweenPtr Color(PooledFunction<Zandrel::Color()> getter, PooledFunction<void(Zandrel::Color)> setter,
               Zandrel::Color to, float duration);
TweenPtr Fade(PooledFunction<float()> getter, PooledFunction<void(float)> setter, float to,
              float duration);
TweenPtr Value(float from, float to, float duration, PooledFunction<void(float)> onValue);
// From where the object is, through the world points in order along straight segments, at an
// even speed over the whole path.
TweenPtr Path(Transform* transform, std::span<const Vector3> worldPoints, float duration);
std::shared_ptr<Sequence> CreateSequence();

// Live tweens run by the engine with that target (SetTarget, or the Transform for transform
// tweens); tweens inside sequences are not searched. How many were killed.
int Kill(const void* target, bool complete = false);
int KillAll(bool complete = false);

// One setting for the whole game: the ease new tweens start with (OutQuad unless set).
Ease& DefaultEase();

}  // namespace Tweens
}  // namespace Zandrel
