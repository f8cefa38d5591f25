#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class Collider;
class Engine;
class Rigidbody;

// Colliders, trigger contacts, character controllers and rigid bodies, stepped once per fixed
// step right after FixedUpdate: bodies move first, then trigger contacts are found and told.
//
// Trigger contacts: a pair counts when at least one collider is a trigger, at least one of the
// two objects moves (has an active Rigidbody, or the collider is a CharacterController), the
// colliders sit on different objects and their layers collide. Every active behaviour of both
// objects hears about it, the lower collider id first, with the other collider:
//   Enter  the first step the shapes overlap (touching counts)
//   Stay   each later step they still overlap
//   Exit   the step they stop, or at once when either collider is disabled, its object
//          deactivated or destroyed (from inside that call; during delivery, queued behind the
//          events of the step). A pair that had its Enter always gets one Exit, heard by the
//          behaviours still active then.
// `other` may already be destroyed by an earlier callback of the same step: its memory lasts
// until the end of the frame, but check IsDestroyed() before keeping it.
//
// Broadphase: only movers are put in a hashed grid of kCellSize cells; every collider then
// looks up the cells its world box covers and pairs with the movers found there. Static items
// never meet each other, so a level with thousands of them costs one world box and a few
// lookups each per step, not a test per pair. Items wider than kMaxCells cells (the ground)
// skip the grid and check the few movers directly.
class PhysicsWorld {
public:
    static constexpr float Gravity = -9.81f;

    explicit PhysicsWorld(Engine& /*engine*/) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float fixedDeltaSeconds);

    // Layers are 0..31; both orders at once.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Active colliders, triggers included, whose shapes touch the sphere and whose layer is in
    // the mask; in registration order.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = ~0) const;
    // Active solid colliders whose world boxes meet `bounds` and whose layers collide with the
    // mover's; the mover's own object and its children are left out.
    std::vector<Collider*> SolidCollidersNear(const Bounds& bounds, const Collider& mover) const;

private:
    friend class Collider;
    friend class Rigidbody;

    enum class ContactEvent { Enter, Stay, Exit };
    struct Event {
        ContactEvent Kind;
        Collider* A;
        Collider* B;
    };
    // Raw pointers are safe: a collider ends its contacts in OnDisable, before it can be freed.
    struct Contact {
        Collider* A;
        Collider* B;
    };
    struct Registered {
        ObjectRef<Collider> Ref;
        bool IsController;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    using Pair = std::pair<Collider*, Collider*>;

    void Add(Collider* collider);
    void Add(Rigidbody* body);
    void EndContacts(Collider* collider);

    void IntegrateBodies(float dt);
    std::vector<Pair> FindTriggerPairs() const;
    bool Counts(const Collider& a, const Collider& b) const;
    void QueueContactChanges(const std::vector<Pair>& overlapping);
    void DeliverEvents();
    static void Notify(ContactEvent kind, Collider* self, Collider* other);

    std::vector<Registered> m_colliders;
    std::vector<ObjectRef<Rigidbody>> m_bodies;
    uint64_t m_nextId = 1;
    std::map<PairKey, Contact> m_contacts;
    std::vector<Event> m_events;
    bool m_delivering = false;
    // Bit b of m_ignored[a]: layers a and b do not collide.
    uint32_t m_ignored[32] = {};
};

}  // namespace Zandrel
