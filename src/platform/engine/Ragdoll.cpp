/*
 * Awake collects the limbs once, and SwitchToRagdoll sets a flag that is not cleared again and
 * lets FixedUpdate pull them. Moving a parent carries its children along, so PullLimb first puts a
 * limb back on its own path in the world and then adds the spring force. The list runs parents
 * first, so a parent limb is already placed when its child's target is read.
 */
#include "platform/engine/Ragdoll.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

namespace Zandrel {

void Ragdoll::Awake() {
    FindLimbs(transform());
    m_bodies.reserve(m_limbs.size());
}

void Ragdoll::FindLimbs(Transform* parent) {
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (auto* body = child->gameObject()->GetComponent<Rigidbody>()) {
            body->isKinematic = true;
            m_limbs.push_back({body, child->LocalPosition(), {}, false});
        }
        FindLimbs(child);
    }
}

void Ragdoll::SwitchToRagdoll() {
    if (m_ragdoll) {
        return;
    }
    m_ragdoll = true;
    if (auto* animator = gameObject()->GetComponentInChildren<Animator>()) {
        animator->SetEnabled(false);
    }
    for (Limb& limb : m_limbs) {
        if (Rigidbody* body = limb.Body.Get()) {
            // Animation may have moved the limb since Awake, so the pose at the switch replaces
            // the one stored then.
            limb.Rest = body->transform()->LocalPosition();
            body->isKinematic = false;
            body->velocity = Vector3::Zero();
        }
    }
}

const std::vector<Rigidbody*>& Ragdoll::Bodies() {
    m_bodies.clear();
    for (const Limb& limb : m_limbs) {
        if (Rigidbody* body = limb.Body.Get()) {
            m_bodies.push_back(body);
        }
    }
    return m_bodies;
}

void Ragdoll::FixedUpdate() {
    if (!m_ragdoll) {
        return;
    }
    const float dt = gameObject()->GetEngine().GetTime().FixedDeltaTime;
    for (Limb& limb : m_limbs) {
        PullLimb(limb, dt);
    }
}

void Ragdoll::PullLimb(Limb& limb, float dt) {
    Rigidbody* body = limb.Body.Get();
    if (!body || body->isKinematic) {
        // A limb freed again later then starts from where it is, not from an old Place.
        limb.Placed = false;
        return;
    }
    Transform* place = body->transform();
    // The last step moved it by its new velocity from where it was put then.
    if (limb.Placed) {
        // From x = 2 at velocity 3 with a step of 0.02 it goes to 2.06, wherever its parent went.
        place->SetPosition(limb.Place + body->velocity * dt);
    }
    limb.Place = place->Position();
    limb.Placed = true;
    const Vector3 target = place->Parent()->TransformPoint(limb.Rest);
    const Vector3 pull = (target - limb.Place) * JointStiffness - body->velocity * JointDamping;
    body->AddForce(pull, ForceMode::Acceleration);
}

}  // namespace Zandrel
