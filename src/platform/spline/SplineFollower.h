#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class Spline;
class SplinePathSelector;

enum class SplineClampMode { Clamp, Loop, PingPong };

// Moves its object along a spline in fixed steps, so a run repeats exactly. The object faces
// along the curve with world up as up. With a path selector, a follower moving forwards past a
// junction (a connection of its spline) goes on along the path the selector chooses, from that
// path's point, with the rest of its step; spline then names the new spline. Without one, or
// moving backwards, it stays on its spline.
class SplineFollower : public Behaviour {
public:
    Spline* spline = nullptr;
    SplinePathSelector* PathSelector = nullptr;
    // Units per second; negative runs backwards.
    float Speed = 0;
    // World units along the curve.
    float Position = 0;
    SplineClampMode ClampMode = SplineClampMode::Clamp;
    bool Playing = false;
    // Added in the follower's own frame (x = right, y = up, z = forward), for steering.
    Vector3 SidewaysOffset;

    void Play() { Playing = true; }
    void Pause() { Playing = false; }
    // In Clamp mode, held at the end it is moving towards.
    bool AtEnd() const;
    // Puts the object at Position now, without waiting for the next fixed step.
    void Place();

    void FixedUpdate() override;

private:
    void Advance(float step);
    // Whether the step passes a junction, which the follower then takes.
    bool TakeJunction(float step);
    // Moves by step out and back over [0, length], turning round at each end.
    void Bounce(float step, float length);

    // The facing along a tangent, worked out again only when the tangent changes: along a
    // straight stretch it stays the same.
    Quaternion Facing(Vector3 tangent);

    // PingPong's way along the curve: +1 out, -1 back.
    float m_direction = 1;
    bool m_hasFacing = false;
    Vector3 m_facingTangent;
    Quaternion m_facing;
};

}  // namespace Zandrel
