#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class GameObject;
class Scene;

// Where a GameObject sits: local position, rotation and scale relative to its parent, and the
// ordered list of its children. Each GameObject has exactly one, for its whole life. World
// values are computed on demand from the chain of parents; WorldChangeMark tells a cache of
// them when to compute again.
class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return &m_owner; }

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);

    // Read far more often than anything moves: the kept value is handed out here, inline.
    Vector3 Position() const {
        if (m_parent == nullptr) {
            return m_localPosition;
        }
        // Its own turn and scale do not move it: only its own position and everything above.
        const uint64_t mark = std::max(m_placedAt, m_parent->WorldChangeMark());
        if (mark != m_worldPositionMark) {
            RefreshPosition(mark);
        }
        return m_worldPosition;
    }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // The product of the scales up the chain: exact unless a rotated parent scales unevenly.
    Vector3 LossyScale() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Rotation only: scale does not stretch directions.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }

    // Grows whenever the world values may have changed: the local values or the parent of this
    // transform or of one above it were set. Equal marks mean equal world values.
    uint64_t WorldChangeMark() const {
        uint64_t mark = m_changedAt;
        for (const Transform* t = m_parent; t != nullptr; t = t->m_parent) {
            mark = std::max(mark, t->m_changedAt);
        }
        return mark;
    }

    Transform* Parent() const { return m_parent; }
    // Appends this as the parent's last child (nullptr: a root of its scene). With
    // worldPositionStays the world position, rotation and (lossy) scale are kept; otherwise the
    // local values are. Refused when it would make a loop or touches a destroyed object.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    size_t ChildCount() const { return m_children.size(); }
    // Room for that many children, so that hanging them here later allocates nothing.
    void ReserveChildren(size_t count) { m_children.reserve(count); }
    Transform* GetChild(size_t index) const { return m_children.at(index); }
    // This and every transform below it.
    size_t HierarchyCount() const;
    // A direct child by name, or a path of names "a/b/c" walked one level per name.
    Transform* Find(std::string_view path) const;

private:
    friend class Engine;

    // Leaves the parent's children (or the scene's roots) without touching anything else.
    void Detach();
    // Becomes the parent's last child, or a root of rootScene when parent is nullptr.
    void Attach(Transform* parent, Scene* rootScene);
    void MarkChanged();
    // Works out the world position kept as of that mark.
    void RefreshPosition(uint64_t mark) const;
    // A change of its own position or parent: one that moves its world position.
    void MarkPlaced();
    // Whether this transform's local values map the point to itself: then TransformPoint and
    // InverseTransformPoint skip the rotation, as most roots that only hold others do not turn,
    // move or scale.
    bool LeavesFinitePointsAlone(Vector3 point) const;
    // Whether this transform and every one above it leave points alone.
    bool ChainLeavesPointsAlone() const;
    // Records whether one local value (Moves, Turns or Scales) now changes points.
    void SetChangesPoints(uint8_t part, bool changes) {
        m_changesPoints =
            static_cast<uint8_t>(changes ? m_changesPoints | part : m_changesPoints & ~part);
    }

    GameObject& m_owner;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    // Which local values change points: a position other than +0 (all bits clear), a turn, a
    // scale other than 1. Each setter keeps its own bit, as points pass through far more often
    // than they are set; none set means the local values change no point.
    static constexpr uint8_t Moves = 1;
    static constexpr uint8_t Turns = 2;
    static constexpr uint8_t Scales = 4;
    uint8_t m_changesPoints = 0;
    Transform* m_parent = nullptr;
    // When this transform's own values or parent last changed, on a clock all transforms share.
    uint64_t m_changedAt = 0;
    // The same for its own position or parent only.
    uint64_t m_placedAt = 0;
    // The world position as of the change mark it was worked out at (0: not yet; its own turn
    // and scale left out): it is read far more often than anything above it moves.
    mutable Vector3 m_worldPosition;
    mutable uint64_t m_worldPositionMark = 0;
    // The same for the rotation, read by the camera and its followers every step.
    mutable Quaternion m_worldRotation;
    mutable uint64_t m_worldRotationMark = 0;
    // The same for the whole map, read every frame for every drawn object.
    mutable Matrix4x4 m_localToWorld;
    mutable uint64_t m_localToWorldMark = 0;
    std::vector<Transform*> m_children;
};

}  // namespace Zandrel
