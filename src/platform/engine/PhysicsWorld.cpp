#include "platform/engine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// About a character's size: movers fill a cell or two.
constexpr float kCellSize = 4;
constexpr int64_t kMaxCells = 64;

bool IsLayer(int layer) {
    return layer >= 0 && layer < 32;
}

bool Live(const Collider* collider) {
    return collider->IsActiveAndEnabled() && !collider->IsDestroyed();
}

struct CellRange {
    int64_t Low[3];
    int64_t High[3];

    int64_t Count() const {
        return (High[0] - Low[0] + 1) * (High[1] - Low[1] + 1) * (High[2] - Low[2] + 1);
    }
};

int64_t CellOf(float coordinate) {
    // Clamped so a stray huge coordinate cannot overflow the key. Scales near the float limit
    // make bounds of inf - inf, which are no number at all; those go in one cell.
    if (std::isnan(coordinate)) {
        return 0;
    }
    return static_cast<int64_t>(std::floor(std::clamp(coordinate / kCellSize, -1e6f, 1e6f)));
}

CellRange CellsOf(const Bounds& bounds) {
    return {{CellOf(bounds.Min.x), CellOf(bounds.Min.y), CellOf(bounds.Min.z)},
            {CellOf(bounds.Max.x), CellOf(bounds.Max.y), CellOf(bounds.Max.z)}};
}

uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
    constexpr int64_t kOffset = 1 << 20;
    return static_cast<uint64_t>(x + kOffset) << 42 | static_cast<uint64_t>(y + kOffset) << 21 |
           static_cast<uint64_t>(z + kOffset);
}

template <typename Visit>
void ForEachCell(const CellRange& range, const Visit& visit) {
    for (int64_t x = range.Low[0]; x <= range.High[0]; ++x) {
        for (int64_t y = range.Low[1]; y <= range.High[1]; ++y) {
            for (int64_t z = range.Low[2]; z <= range.High[2]; ++z) {
                visit(CellKey(x, y, z));
            }
        }
    }
}

}  // namespace

void PhysicsWorld::Step(float fixedDeltaSeconds) {
    IntegrateBodies(fixedDeltaSeconds);
    Refresh();
    FindTriggerPairs();
    QueueContactChanges();
    DeliverEvents();
}

bool PhysicsWorld::ById(const Collider* a, const Collider* b) {
    return a->m_id < b->m_id;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!IsLayer(a) || !IsLayer(b)) {
        Log::Warning("IgnoreLayerCollision({0}, {1}) ignored: layers are 0..31", a, b);
        return;
    }
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    m_ignored[a] = ignore ? m_ignored[a] | bitB : m_ignored[a] & ~bitB;
    m_ignored[b] = ignore ? m_ignored[b] | bitA : m_ignored[b] & ~bitA;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return IsLayer(a) && IsLayer(b) && (m_ignored[a] & (1u << b)) != 0;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius,
                                                   int layerMask) const {
    WorldShape sphere;
    sphere.A = sphere.B = sphere.Center = center;
    sphere.Radius = radius;
    const Bounds box = sphere.WorldBounds();
    std::vector<Collider*> found;
    for (const Registered& entry : m_colliders) {
        Collider* collider = entry.Target;
        if (!Live(collider)) {
            continue;
        }
        const int layer = collider->gameObject()->Layer();
        if (!IsLayer(layer) || (layerMask & (1 << layer)) == 0) {
            continue;
        }
        const WorldShape shape = collider->ComputeWorldShape();
        if (shape.WorldBounds().Intersects(box) && FindContact(shape, sphere)) {
            found.push_back(collider);
        }
    }
    return found;
}

void PhysicsWorld::SolidShapesNear(const Bounds& bounds, const Collider& mover,
                                   std::vector<WorldShape>& shapes) {
    const GameObject* self = mover.gameObject();
    shapes.clear();
    // Few colliders are solid: each is brought up to date here rather than the whole world.
    for (const Registered& entry : m_colliders) {
        // The trigger flag first: it turns most of them away for the price of one read.
        Collider* collider = entry.Target;
        if (collider->IsTrigger || collider == &mover || !Live(collider)) {
            continue;
        }
        const GameObject* object = collider->gameObject();
        if (object == self || object->transform()->IsChildOf(self->transform()) ||
            GetIgnoreLayerCollision(object->Layer(), self->Layer())) {
            continue;
        }
        if (collider->WorldCacheStale()) {
            const bool wasInGrid = collider->m_inGrid;
            if (wasInGrid) {
                Unplace(collider);
            }
            Remake(collider);
            if (wasInGrid) {
                Place(collider);
            }
        }
        if (collider->m_world.Box.Intersects(bounds)) {
            shapes.push_back(collider->m_world.Shape);
        }
    }
}

void PhysicsWorld::Add(Collider* collider) {
    collider->m_id = m_nextId++;
    m_colliders.push_back({collider, dynamic_cast<CharacterController*>(collider) != nullptr});
}

void PhysicsWorld::Add(Rigidbody* body) {
    m_bodies.push_back(body);
}

void PhysicsWorld::ForgetDestroyed() {
    // A destroyed collider already left the grid and its contacts when it was disabled.
    std::erase_if(m_colliders, [](const Registered& entry) { return entry.Target->IsDestroyed(); });
    std::erase_if(m_bodies, [](const Rigidbody* body) { return body->IsDestroyed(); });
}

void PhysicsWorld::Disabled(Collider* collider) {
    if (collider->m_inGrid) {
        Unplace(collider);
    }
    std::erase_if(m_contacts, [&](const Contact& contact) {
        if (contact.A != collider && contact.B != collider) {
            return false;
        }
        m_events.push_back({ContactEvent::Exit, contact.A, contact.B});
        return true;
    });
    DeliverEvents();
}

void PhysicsWorld::IntegrateBodies(float dt) {
    for (std::vector<const GameObject*>* objects :
         {&m_bodyObjects, &m_bodyOrder, &m_lastBodyOrder}) {
        objects->reserve(m_bodies.size());
    }
    m_bodyOrder.clear();
    // Moving a body changes no one's active state, so the list of objects with active bodies
    // is made on the way.
    for (Rigidbody* body : m_bodies) {
        if (body->IsActiveAndEnabled()) {
            body->Integrate(dt);
            m_bodyOrder.push_back(body->gameObject());
        }
    }
}

void PhysicsWorld::Refresh() {
    ReserveStepLists();
    if (m_bodyOrder != m_lastBodyOrder) {
        ++m_bodyVersion;
        m_lastBodyOrder = m_bodyOrder;
        m_bodyObjects = m_bodyOrder;
        std::sort(m_bodyObjects.begin(), m_bodyObjects.end());
    }
    m_movers.clear();
    for (Registered& entry : m_colliders) {
        Collider* collider = entry.Target;
        // Most colliders in a level rest unchanged in the grid, or lie disabled out of it: for
        // those Refresh would change nothing, so the step asks no more.
        const bool changes =
            collider->IsActiveAndEnabled() ? !RestsUnchanged(entry, *collider) : collider->m_inGrid;
        if (changes) {
            Refresh(entry, collider);
        }
    }
    DropEmptiedCells();
}

// Of a live collider: in the grid (so no controller, and bodiless as of its body version), no
// body came or went since, and its shape still good.
bool PhysicsWorld::RestsUnchanged(const Registered& entry, const Collider& collider) const {
    return collider.m_inGrid && entry.BodyVersion == m_bodyVersion && !collider.WorldCacheStale();
}

void PhysicsWorld::Refresh(Registered& entry, Collider* collider) {
    // A destroyed collider is disabled as well: only its own flags need asking.
    const bool live = collider->IsActiveAndEnabled();
    const bool moves = live && Moves(entry);
    const bool stale = live && collider->WorldCacheStale();
    if (collider->m_inGrid && (!live || moves || stale)) {
        Unplace(collider);
    }
    if (!live) {
        return;
    }
    if (stale) {
        Remake(collider);
    }
    if (moves) {
        m_movers.push_back(collider);
    } else if (!collider->m_inGrid) {
        Place(collider);
    }
}

// After the refresh, so that a collider put back where it was keeps its cells.
void PhysicsWorld::DropEmptiedCells() {
    for (uint64_t key : m_emptied) {
        if (auto found = m_grid.find(key); found != m_grid.end() && found->second.empty()) {
            m_grid.erase(found);
        }
    }
    m_emptied.clear();
}

// A step's lists are sized for the level's colliders and bodies when they come, in its
// loading, rather than growing in a step of play: pairs and contacts are rarely more than the
// colliders there are.
void PhysicsWorld::ReserveStepLists() {
    m_movers.reserve(m_colliders.size());
    m_emptied.reserve(m_colliders.size());
    if (m_contacts.capacity() >= m_colliders.size()) {
        return;
    }
    for (std::vector<Pair>* pairs : {&m_candidates, &m_overlapping}) {
        pairs->reserve(m_colliders.size());
    }
    for (std::vector<Contact>* contacts : {&m_contacts, &m_nextContacts}) {
        contacts->reserve(m_colliders.size());
    }
    for (std::vector<Event>* events : {&m_began, &m_events}) {
        events->reserve(m_colliders.size());
    }
}

bool PhysicsWorld::Moves(Registered& entry) const {
    if (entry.IsController) {
        return true;
    }
    if (entry.BodyVersion != m_bodyVersion) {
        entry.HasBody = std::binary_search(m_bodyObjects.begin(), m_bodyObjects.end(),
                                           entry.Target->gameObject());
        entry.BodyVersion = m_bodyVersion;
    }
    return entry.HasBody;
}

void PhysicsWorld::Remake(Collider* collider) {
    collider->RemakeWorldCache();
    ++m_shapesMade;
}

void PhysicsWorld::Place(Collider* collider) {
    const CellRange cells = CellsOf(collider->m_world.Box);
    if (cells.Count() > kMaxCells) {
        m_wide.push_back(collider);
    } else {
        ForEachCell(cells, [&](uint64_t key) { m_grid[key].push_back(collider); });
    }
    collider->m_inGrid = true;
}

// Under the cells of the box it was placed with: its cache is only made again once it is out.
void PhysicsWorld::Unplace(Collider* collider) {
    const CellRange cells = CellsOf(collider->m_world.Box);
    if (cells.Count() > kMaxCells) {
        std::erase(m_wide, collider);
    } else {
        ForEachCell(cells, [&](uint64_t key) {
            if (auto found = m_grid.find(key); found != m_grid.end()) {
                std::erase(found->second, collider);
                if (found->second.empty()) {
                    m_emptied.push_back(key);
                }
            }
        });
    }
    collider->m_inGrid = false;
}

template <typename Visit>
void PhysicsWorld::ForEachRestingNear(const Bounds& box, const Visit& visit) const {
    const CellRange cells = CellsOf(box);
    if (cells.Count() > kMaxCells) {
        for (const Registered& entry : m_colliders) {
            if (Collider* collider = entry.Target; collider->m_inGrid) {
                visit(collider);
            }
        }
        return;
    }
    ForEachCell(cells, [&](uint64_t key) {
        if (auto found = m_grid.find(key); found != m_grid.end()) {
            for (Collider* collider : found->second) {
                visit(collider);
            }
        }
    });
    for (Collider* collider : m_wide) {
        visit(collider);
    }
}

void PhysicsWorld::FindTriggerPairs() {
    m_candidates.clear();
    const auto consider = [&](Collider* a, Collider* b) {
        if (a->m_world.Box.Intersects(b->m_world.Box)) {
            m_candidates.push_back(ById(a, b) ? Pair{a, b} : Pair{b, a});
        }
    };
    for (size_t i = 0; i < m_movers.size(); ++i) {
        Collider* mover = m_movers[i];
        ForEachRestingNear(mover->m_world.Box,
                           [&](Collider* resting) { consider(resting, mover); });
        for (size_t j = i + 1; j < m_movers.size(); ++j) {
            consider(mover, m_movers[j]);
        }
    }
    std::sort(m_candidates.begin(), m_candidates.end(), [](const Pair& x, const Pair& y) {
        return ById(x.first, y.first) || (x.first == y.first && ById(x.second, y.second));
    });
    m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
    m_overlapping.clear();
    for (const auto& [a, b] : m_candidates) {
        if (Counts(*a, *b) && FindContact(a->m_world.Shape, b->m_world.Shape)) {
            m_overlapping.emplace_back(a, b);
        }
    }
}

bool PhysicsWorld::Counts(const Collider& a, const Collider& b) const {
    return (a.IsTrigger || b.IsTrigger) && a.gameObject() != b.gameObject() &&
           !GetIgnoreLayerCollision(a.gameObject()->Layer(), b.gameObject()->Layer());
}

// Both lists are in key order, so one walk finds the pairs that began, stayed and ended.
void PhysicsWorld::QueueContactChanges() {
    m_nextContacts.clear();
    m_began.clear();
    size_t old = 0;
    for (const auto& [a, b] : m_overlapping) {
        const PairKey key{a->m_id, b->m_id};
        // Exits first: leaving one zone and entering the next in a step reads in that order.
        for (; old < m_contacts.size() && m_contacts[old].Key < key; ++old) {
            m_events.push_back({ContactEvent::Exit, m_contacts[old].A, m_contacts[old].B});
        }
        const bool stays = old < m_contacts.size() && m_contacts[old].Key == key;
        old += stays ? 1 : 0;
        m_began.push_back({stays ? ContactEvent::Stay : ContactEvent::Enter, a, b});
        m_nextContacts.push_back({key, a, b});
    }
    for (; old < m_contacts.size(); ++old) {
        m_events.push_back({ContactEvent::Exit, m_contacts[old].A, m_contacts[old].B});
    }
    m_events.insert(m_events.end(), m_began.begin(), m_began.end());
    std::swap(m_contacts, m_nextContacts);
}

void PhysicsWorld::DeliverEvents() {
    // A callback that ends contacts queues their exits; the running loop delivers them.
    if (m_delivering) {
        return;
    }
    m_delivering = true;
    for (size_t i = 0; i < m_events.size(); ++i) {
        const Event event = m_events[i];
        Notify(event.Kind, event.A, event.B);
        Notify(event.Kind, event.B, event.A);
    }
    m_events.clear();
    m_delivering = false;
}

void PhysicsWorld::Notify(ContactEvent kind, Collider* self, Collider* other) {
    const GameObject* object = self->gameObject();
    if (object->IsDestroyed()) {
        return;
    }
    object->ForEachComponent<Behaviour>([&](Behaviour* behaviour) {
        if (!behaviour->IsActiveAndEnabled() || behaviour->IsDestroyed()) {
            return;
        }
        switch (kind) {
            case ContactEvent::Enter:
                behaviour->OnTriggerEnter(other);
                break;
            case ContactEvent::Stay:
                behaviour->OnTriggerStay(other);
                break;
            case ContactEvent::Exit:
                behaviour->OnTriggerExit(other);
                break;
        }
    });
}

}  // namespace Zandrel
