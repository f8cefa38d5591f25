/*
 * Turns speed into movement along a spline: in each fixed step while playing, Advance changes
 * Position and then Place puts the object there. Advance first offers a forward step to
 * TakeJunction, which may switch splines and call Advance again with the rest; otherwise the clamp
 * mode settles what happens at the ends. Advance and its helpers rely on FixedUpdate having ruled
 * out a null spline.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/Transform.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplinePathSelector.h"

namespace Zandrel {

bool SplineFollower::AtEnd() const {
    if (spline == nullptr || ClampMode != SplineClampMode::Clamp) {
        return false;
    }
    return Speed < 0 ? Position <= 0 : Position >= spline->Length();
}

void SplineFollower::Place() {
    if (spline == nullptr) {
        return;
    }
    const Vector3 point = spline->GetPointAtDistance(Position);
    const Quaternion rotation = Facing(spline->GetTangentAtDistance(Position));
    transform()->SetPosition(point + rotation * SidewaysOffset);
    transform()->SetRotation(rotation);
}

Quaternion SplineFollower::Facing(Vector3 tangent) {
    if (!m_hasFacing || !SameBits(tangent, m_facingTangent)) {
        m_hasFacing = true;
        m_facingTangent = tangent;
        m_facing = Quaternion::LookRotation(tangent, Vector3::Up());
    }
    return m_facing;
}

void SplineFollower::FixedUpdate() {
    if (!Playing || spline == nullptr) {
        return;
    }
    Advance(Speed * gameObject()->GetEngine().GetTime().FixedDeltaTime);
    Place();
}

void SplineFollower::Advance(float step) {
    if (step > 0 && TakeJunction(step)) {
        return;
    }
    const float length = spline->Length();
    if (length <= 0) {
        Position = 0;
        return;
    }
    switch (ClampMode) {
        case SplineClampMode::Clamp:
            Position = std::clamp(Position + step, 0.0f, length);
            break;
        case SplineClampMode::Loop:
            Position = std::fmod(Position + step, length);
            // fmod keeps the sign of its first argument, so a backward step can leave a negative
            // remainder: 1 - 3 on a length of 10 gives -2, which becomes 8.
            if (Position < 0) {
                Position += length;
            }
            break;
        case SplineClampMode::PingPong:
            Bounce(step, length);
            break;
    }
}

bool SplineFollower::TakeJunction(float step) {
    const SplineConnection* junction =
        PathSelector ? spline->ConnectionBetween(Position, Position + step) : nullptr;
    const SplinePath* path = junction ? PathSelector->Choose(*junction) : nullptr;
    Spline* next = path ? path->Target.Get() : nullptr;
    if (next == nullptr) {
        return false;
    }
    // Less than the step: the junction lies after the old position.
    const float rest = Position + step - spline->GetPointDistance(junction->Point);
    // spline and Position change only now, as rest is measured on the old spline: from 9, a step
    // of 2 past a junction at 10 leaves 1.
    spline = next;
    Position = next->GetPointDistance(path->Point);
    Advance(rest);
    return true;
}

void SplineFollower::Bounce(float step, float length) {
    // Out and back is one lap of twice the length; the lap position tells the way.
    const float lap = 2 * length;
    // With length 10, going out from 9 by 3 gives phase 12, which is past 10, so the direction
    // turns to -1 and Position becomes 8.
    float phase = m_direction > 0 ? Position : lap - Position;
    phase = std::fmod(phase + step, lap);
    if (phase < 0) {
        phase += lap;
    }
    m_direction = phase < length ? 1.0f : -1.0f;
    Position = phase < length ? phase : lap - phase;
}

}  // namespace Zandrel
