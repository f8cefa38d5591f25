#pragma once

#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// A capsule (Center, Radius, Height along local y) that game code walks with Move: it goes
// where it is sent, then is pushed out of the solid colliders it ends up in, so it stops on
// the ground and slides along walls. It is itself a capsule collider: triggers see it as a
// mover, and other controllers bump into it unless it is a trigger. Type stays Capsule.
class CharacterController : public Collider {
public:
    CharacterController() { Type = ColliderType::Capsule; }

    // Solid shapes this close count as touched (for isGrounded) without a push, so it may
    // come to rest up to this far above the ground.
    float SkinWidth = 0.02f;

    // The copy has not moved yet, so it is not grounded.
    std::unique_ptr<Behaviour> Clone() const override;

    // Long moves go in steps of half the radius so thin walls are not skipped.
    void Move(Vector3 motion);
    // Whether the last Move touched something below it.
    bool isGrounded() const { return m_grounded; }

private:
    // Pushes the body, whose world shape is self, out of the solids near it.
    void PushOut(WorldShape self);

    bool m_grounded = false;
    // The solids near the last Move, kept so that moving allocates nothing.
    std::vector<WorldShape> m_solids;
};

}  // namespace Zandrel
