#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

enum class ColliderType { Box, Sphere, Capsule };

// A collider's shape carried to world space. Boxes stay oriented boxes; spheres and capsules
// become a core segment A-B grown by Radius (a sphere's segment has no length).
struct WorldShape {
    bool IsBox = false;
    // Box: centre, unit axes and half edge lengths along them.
    Vector3 Center;
    Vector3 Axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 HalfExtents;
    // Sphere and capsule.
    Vector3 A;
    Vector3 B;
    float Radius = 0;

    Bounds WorldBounds() const;
};

// How two overlapping shapes meet: moving the first by Normal * Depth separates them.
// Touching shapes overlap with a depth of 0.
struct ShapeContact {
    Vector3 Normal;
    float Depth = 0;
};

std::optional<ShapeContact> FindContact(const WorldShape& a, const WorldShape& b);

// What a collider's world shape is made from, in one block without gaps, so that a kept
// shape's settings are compared with the collider's as a few wide words.
struct ColliderShapeSettings {
    ColliderType Type = ColliderType::Box;
    Vector3 Center;
    // Box only: full edge lengths.
    Vector3 Size = Vector3::One();
    // Sphere and capsule.
    float Radius = 0.5f;
    // Capsule only: end to end along local y, caps included; below 2 * Radius it is a sphere.
    float Height = 2;
};
static_assert(sizeof(ColliderShapeSettings) == 36);

// The shape an object touches others with, in its local space. A trigger only reports
// contacts; a solid one also blocks character movement.
class Collider : public Behaviour, public ColliderShapeSettings {
public:
    bool IsTrigger = false;

    // The copy joins the physics world when it wakes, like any new collider.
    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<Collider>(*this); }

    // The world box that holds the shape under the object's full transform.
    Bounds WorldBounds() const;
    // Spheres grow with the largest scale axis, a capsule's radius with the larger of x and
    // z and its height with y, as the object's matrix stretches them.
    WorldShape ComputeWorldShape() const;
    // The real shapes, touching included; triggers or not.
    bool Overlaps(const Collider& other) const;

    // Joins the physics world (contacts, queries) for the rest of its life; subclasses that
    // override these must call them.
    void Awake() override;
    // Ends its contacts at once, with their exits, while its memory is sure to be valid.
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The world shape as the physics world last made it, and what it was made from: it is made
    // again only when the transform's change mark or the collider's own settings moved on. What
    // it was made from comes first, as a resting collider's step reads only that.
    struct WorldCache {
        uint64_t Mark = 0;
        ColliderShapeSettings Settings;
        bool Made = false;
        WorldShape Shape;
        Bounds Box;
    };

    const ColliderShapeSettings& Settings() const { return *this; }
    bool SettingsAsMade() const;
    // Whether the cache no longer holds the collider's world shape; asked of every collider
    // every step, so it is inline.
    bool WorldCacheStale() const;
    void RemakeWorldCache();

    // In the physics world's grid of colliders that do not move, under the cells of
    // m_world.Box. Beside the settings and the cache's start, which a resting collider's step
    // reads with it, so that they share as few cache lines as may be.
    bool m_inGrid = false;
    WorldCache m_world;
    // Registration order: ties pairs and query results to a stable order.
    uint64_t m_id = 0;
};

// Exactly the same values: a cache is good only for the settings it was made from. Settings
// with the same bytes (nearly always) make the same shape, and that test needs no float compare
// and no branch per field; other bytes may still be equal values, a zero of the other sign.
inline bool Collider::SettingsAsMade() const {
    const ColliderShapeSettings& made = m_world.Settings;
    if (std::memcmp(&made, &Settings(), sizeof made) == 0) {
        return true;
    }
    const auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return made.Type == Type && same(made.Center, Center) && same(made.Size, Size) &&
           made.Radius == Radius && made.Height == Height;
}

inline bool Collider::WorldCacheStale() const {
    return !m_world.Made || !SettingsAsMade() ||
           m_world.Mark != gameObject()->transform()->WorldChangeMark();
}

}  // namespace Zandrel
