#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class Engine;
class GameObject;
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
// Broadphase: colliders that do not move stay in a hashed grid of kCellSize cells between
// steps, and each step only the movers look up the cells their world boxes cover. A collider's
// world shape is kept from step to step and made again only when its transform's change mark
// (or its own settings) moved on, so a level with thousands of resting items costs a mark check
// each per step, no shape work. Items wider than kMaxCells cells (the ground) skip the grid and
// are checked against every mover.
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
    // Fills `shapes` with the world shapes of the active solid colliders whose world boxes meet
    // `bounds` and whose layers collide with the mover's, in registration order; the mover's own
    // object and its children are left out.
    void SolidShapesNear(const Bounds& bounds, const Collider& mover,
                         std::vector<WorldShape>& shapes);

    // World shapes made so far, movers' and resting items' alike: a collider that did not move
    // since its shape was last made adds none.
    uint64_t ShapesMade() const { return m_shapesMade; }

private:
    friend class Collider;
    friend class Engine;
    friend class Rigidbody;

    enum class ContactEvent { Enter, Stay, Exit };
    struct Event {
        ContactEvent Kind;
        Collider* A;
        Collider* B;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    // Raw pointers are safe: a collider ends its contacts and leaves the grid in OnDisable,
    // before it can be freed.
    struct Contact {
        PairKey Key;
        Collider* A;
        Collider* B;
    };
    // Raw pointers too: the engine has the world forget what is destroyed before freeing it, so
    // the step's walks read only the colliders and bodies themselves.
    struct Registered {
        Collider* Target;
        bool IsController;
        // Whether its object has an active body, as of m_bodyVersion BodyVersion.
        bool HasBody = false;
        uint64_t BodyVersion = 0;
    };
    // The lower id first.
    using Pair = std::pair<Collider*, Collider*>;

    static bool ById(const Collider* a, const Collider* b);
    void Add(Collider* collider);
    void Add(Rigidbody* body);
    // Drops the colliders and bodies that are destroyed, which the engine is about to free.
    void ForgetDestroyed();
    // Ends the collider's contacts at once and takes it out of the grid.
    void Disabled(Collider* collider);

    // Moves the active bodies and lists their objects in m_bodyOrder.
    void IntegrateBodies(float dt);
    // Brings every live collider's world shape and grid place up to date and lists the movers.
    void Refresh();
    bool RestsUnchanged(const Registered& entry, const Collider& collider) const;
    void Refresh(Registered& entry, Collider* collider);
    bool Moves(Registered& entry) const;
    void Remake(Collider* collider);
    void ReserveStepLists();
    void DropEmptiedCells();
    void Place(Collider* collider);
    void Unplace(Collider* collider);
    // The grid's resting colliders under the box, each once per cell it shares with the box.
    template <typename Visit>
    void ForEachRestingNear(const Bounds& box, const Visit& visit) const;
    void FindTriggerPairs();
    bool Counts(const Collider& a, const Collider& b) const;
    void QueueContactChanges();
    void DeliverEvents();
    static void Notify(ContactEvent kind, Collider* self, Collider* other);

    std::vector<Registered> m_colliders;
    std::vector<Rigidbody*> m_bodies;
    uint64_t m_nextId = 1;
    uint64_t m_shapesMade = 0;
    // Resting colliders by cell, and those too wide for cells. A cell left empty by a refresh
    // goes, and cells come from the block pool, so that something that moves over new ground
    // (a thrown body) takes the blocks of the cells it left; m_emptied are the cells emptied
    // since the last refresh ended.
    using Cell = std::vector<Collider*, BlockAllocator<Collider*>>;
    std::unordered_map<uint64_t, Cell, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       BlockAllocator<std::pair<const uint64_t, Cell>>>
        m_grid;
    std::vector<Collider*> m_wide;
    std::vector<uint64_t> m_emptied;
    // Kept between steps so that a steady level allocates nothing: the movers of the last
    // refresh in id order, the objects with active bodies (sorted), pairs to test, pairs that
    // overlap (in id order), and the contacts of the last step and the next (by key).
    std::vector<Collider*> m_movers;
    std::vector<const GameObject*> m_bodyObjects;
    // The objects with active bodies in the order of m_bodies, this step and the one before:
    // most steps no body comes or goes, so neither the sort nor any collider's answer is redone.
    std::vector<const GameObject*> m_bodyOrder;
    std::vector<const GameObject*> m_lastBodyOrder;
    // Grows when the bodies' objects differ from the step before.
    uint64_t m_bodyVersion = 1;
    std::vector<Pair> m_candidates;
    std::vector<Pair> m_overlapping;
    std::vector<Contact> m_contacts;
    std::vector<Contact> m_nextContacts;
    std::vector<Event> m_began;
    std::vector<Event> m_events;
    bool m_delivering = false;
    // Bit b of m_ignored[a]: layers a and b do not collide.
    uint32_t m_ignored[32] = {};
};

}  // namespace Zandrel
