#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class Rigidbody;

// Turns an animated body limp. Its limbs are the rigid bodies below its object when it wakes
// (the object itself is left to whoever moves it). While animated the limbs are kinematic and
// follow their parents; SwitchToRagdoll stops the body's animator and hands the limbs to
// physics: each is a free body under gravity, held to its place on its parent by a damped
// spring, so the body sags and trails behind when the object is thrown about. A limb that game
// code makes kinematic again follows its parent again.
class Ragdoll : public Behaviour {
public:
    // Per second squared: how hard a limb is pulled to its place; it sags by gravity over this.
    float JointStiffness = 80;
    // Per second: how fast a limb's swing dies down.
    float JointDamping = 8;

    // Finds the limbs and makes them kinematic.
    void Awake() override;
    void SwitchToRagdoll();
    bool IsRagdoll() const { return m_ragdoll; }
    // The limbs' rigid bodies that still exist, parents before children; valid until the next
    // call.
    const std::vector<Rigidbody*>& Bodies();

    // Pulls every free limb towards its place; the physics step then moves it.
    void FixedUpdate() override;

private:
    struct Limb {
        ObjectRef<Rigidbody> Body;
        // Its local position when the ragdoll began: the place the joint holds it to.
        Vector3 Rest;
        // Where the last physics step left it in the world, so that its parent's moves in
        // between do not drag it along.
        Vector3 Place;
        bool Placed = false;
    };

    void FindLimbs(Transform* parent);
    void PullLimb(Limb& limb, float dt);

    std::vector<Limb> m_limbs;
    // What Bodies gave last, kept with room for every limb.
    std::vector<Rigidbody*> m_bodies;
    bool m_ragdoll = false;
};

}  // namespace Zandrel
