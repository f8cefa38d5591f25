#include "platform/engine/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/MovingShape.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// Contacts whose normal points at least this much up hold the character: about 84 degrees
// from vertical, so walls (normal flat) never ground it but box edges under the feet do.
constexpr float kGroundNormalY = 0.1f;
// Penetration below this is left alone, so resting contacts do not jitter.
constexpr float kPushTolerance = 1e-5f;
// Enough for a corner of floor and two walls to settle.
constexpr int kPushPasses = 4;
constexpr int kMaxSubsteps = 64;

Bounds Grown(Bounds bounds, float by) {
    const Vector3 grow = Vector3::One() * by;
    return {bounds.Min - grow, bounds.Max + grow};
}

Bounds Swept(const Bounds& start, Vector3 motion) {
    return {{std::min(start.Min.x, start.Min.x + motion.x),
             std::min(start.Min.y, start.Min.y + motion.y),
             std::min(start.Min.z, start.Min.z + motion.z)},
            {std::max(start.Max.x, start.Max.x + motion.x),
             std::max(start.Max.y, start.Max.y + motion.y),
             std::max(start.Max.z, start.Max.z + motion.z)}};
}

}  // namespace

std::unique_ptr<Behaviour> CharacterController::Clone() const {
    auto copy = std::make_unique<CharacterController>(*this);
    copy->m_grounded = false;
    return copy;
}

void CharacterController::Move(Vector3 motion) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Move on an inactive character controller ignored");
        return;
    }
    // Only the position changes through the move, so the shape is carried along with it.
    MovingShape shape(*this);
    gameObject()->GetEngine().Physics().SolidShapesNear(
        Grown(Swept(shape.Shape().WorldBounds(), motion), SkinWidth), *this, m_solids);
    const float stepLength = std::max(shape.Shape().Radius * 0.5f, 0.01f);
    const int steps =
        std::clamp(static_cast<int>(std::ceil(motion.Magnitude() / stepLength)), 1, kMaxSubsteps);
    m_grounded = false;
    Transform* body = transform();
    for (int step = 0; step < steps; ++step) {
        body->SetPosition(body->Position() + motion / static_cast<float>(steps));
        shape.Follow();
        PushOut(shape.Shape());
    }
}

void CharacterController::PushOut(WorldShape self) {
    Transform* body = transform();
    // A push only moves the shape, so it is moved along with the body.
    self.Radius += SkinWidth;
    for (int pass = 0; pass < kPushPasses; ++pass) {
        bool pushed = false;
        for (const WorldShape& solid : m_solids) {
            const std::optional<ShapeContact> contact = FindContact(self, solid);
            if (!contact) {
                continue;
            }
            if (contact->Normal.y > kGroundNormalY) {
                m_grounded = true;
            }
            const float push = contact->Depth - SkinWidth;
            if (push > kPushTolerance) {
                const Vector3 offset = contact->Normal * push;
                body->SetPosition(body->Position() + offset);
                self.Center += offset;
                self.A += offset;
                self.B += offset;
                pushed = true;
            }
        }
        if (!pushed) {
            return;
        }
    }
}

}  // namespace Zandrel
