#include "platform/engine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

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
    return collider != nullptr && collider->IsActiveAndEnabled() && !collider->IsDestroyed();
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

struct Item {
    Collider* Shape;
    WorldShape World;
    Bounds Box;
    bool Moves;
};

}  // namespace

void PhysicsWorld::Step(float fixedDeltaSeconds) {
    std::erase_if(m_colliders, [](const Registered& entry) { return !entry.Ref; });
    std::erase_if(m_bodies, [](const ObjectRef<Rigidbody>& body) { return !body; });
    IntegrateBodies(fixedDeltaSeconds);
    QueueContactChanges(FindTriggerPairs());
    DeliverEvents();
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
        Collider* collider = entry.Ref.Get();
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

std::vector<Collider*> PhysicsWorld::SolidCollidersNear(const Bounds& bounds,
                                                        const Collider& mover) const {
    const GameObject* self = mover.gameObject();
    std::vector<Collider*> found;
    for (const Registered& entry : m_colliders) {
        Collider* collider = entry.Ref.Get();
        if (!Live(collider) || collider->IsTrigger || collider == &mover) {
            continue;
        }
        const GameObject* object = collider->gameObject();
        if (object == self || object->transform()->IsChildOf(self->transform()) ||
            GetIgnoreLayerCollision(object->Layer(), self->Layer())) {
            continue;
        }
        if (collider->WorldBounds().Intersects(bounds)) {
            found.push_back(collider);
        }
    }
    return found;
}

void PhysicsWorld::Add(Collider* collider) {
    collider->m_id = m_nextId++;
    m_colliders.push_back({collider, dynamic_cast<CharacterController*>(collider) != nullptr});
}

void PhysicsWorld::Add(Rigidbody* body) {
    m_bodies.push_back(body);
}

void PhysicsWorld::EndContacts(Collider* collider) {
    for (auto it = m_contacts.begin(); it != m_contacts.end();) {
        if (it->second.A == collider || it->second.B == collider) {
            m_events.push_back({ContactEvent::Exit, it->second.A, it->second.B});
            it = m_contacts.erase(it);
        } else {
            ++it;
        }
    }
    DeliverEvents();
}

void PhysicsWorld::IntegrateBodies(float dt) {
    const size_t count = m_bodies.size();
    for (size_t i = 0; i < count; ++i) {
        Rigidbody* body = m_bodies[i].Get();
        if (body != nullptr && body->IsActiveAndEnabled()) {
            body->Integrate(dt);
        }
    }
}

std::vector<PhysicsWorld::Pair> PhysicsWorld::FindTriggerPairs() const {
    std::unordered_set<const GameObject*> withBody;
    for (const ObjectRef<Rigidbody>& entry : m_bodies) {
        if (const Rigidbody* body = entry.Get(); body != nullptr && body->IsActiveAndEnabled()) {
            withBody.insert(body->gameObject());
        }
    }
    // In id order, so pairs of indices are pairs in id order.
    std::vector<Item> items;
    std::vector<size_t> movers;
    for (const Registered& entry : m_colliders) {
        Collider* collider = entry.Ref.Get();
        if (!Live(collider)) {
            continue;
        }
        const bool moves = entry.IsController || withBody.contains(collider->gameObject());
        const WorldShape shape = collider->ComputeWorldShape();
        items.push_back({collider, shape, shape.WorldBounds(), moves});
        if (moves) {
            movers.push_back(items.size() - 1);
        }
    }
    std::unordered_map<uint64_t, std::vector<size_t>> grid;
    std::vector<size_t> wideMovers;
    for (size_t mover : movers) {
        const CellRange cells = CellsOf(items[mover].Box);
        if (cells.Count() > kMaxCells) {
            wideMovers.push_back(mover);
        } else {
            ForEachCell(cells, [&](uint64_t key) { grid[key].push_back(mover); });
        }
    }
    std::vector<std::pair<size_t, size_t>> candidates;
    const auto consider = [&](size_t i, size_t mover) {
        if (i != mover) {
            candidates.emplace_back(std::min(i, mover), std::max(i, mover));
        }
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const CellRange cells = CellsOf(items[i].Box);
        if (cells.Count() > kMaxCells) {
            for (size_t mover : movers) {
                consider(i, mover);
            }
            continue;
        }
        ForEachCell(cells, [&](uint64_t key) {
            if (auto found = grid.find(key); found != grid.end()) {
                for (size_t mover : found->second) {
                    consider(i, mover);
                }
            }
        });
        for (size_t mover : wideMovers) {
            consider(i, mover);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<Pair> overlapping;
    for (const auto& [i, j] : candidates) {
        const Item& a = items[i];
        const Item& b = items[j];
        if (Counts(*a.Shape, *b.Shape) && a.Box.Intersects(b.Box) &&
            FindContact(a.World, b.World)) {
            overlapping.emplace_back(a.Shape, b.Shape);
        }
    }
    return overlapping;
}

bool PhysicsWorld::Counts(const Collider& a, const Collider& b) const {
    return (a.IsTrigger || b.IsTrigger) && a.gameObject() != b.gameObject() &&
           !GetIgnoreLayerCollision(a.gameObject()->Layer(), b.gameObject()->Layer());
}

void PhysicsWorld::QueueContactChanges(const std::vector<Pair>& overlapping) {
    std::map<PairKey, Contact> next;
    std::vector<Event> began;
    for (const auto& [a, b] : overlapping) {
        const PairKey key{a->m_id, b->m_id};
        began.push_back(
            {m_contacts.contains(key) ? ContactEvent::Stay : ContactEvent::Enter, a, b});
        next.emplace(key, Contact{a, b});
    }
    // Exits first: leaving one zone and entering the next in a step reads in that order.
    for (const auto& [key, contact] : m_contacts) {
        if (!next.contains(key)) {
            m_events.push_back({ContactEvent::Exit, contact.A, contact.B});
        }
    }
    m_events.insert(m_events.end(), began.begin(), began.end());
    m_contacts = std::move(next);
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
    for (Behaviour* behaviour : object->GetComponents<Behaviour>()) {
        if (!behaviour->IsActiveAndEnabled() || behaviour->IsDestroyed()) {
            continue;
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
    }
}

}  // namespace Zandrel
