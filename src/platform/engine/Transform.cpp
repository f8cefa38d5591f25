#include "platform/engine/Transform.h"

#include <algorithm>
#include <bit>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// 1/s per component; a zero scale has no inverse and maps to zero rather than infinity.
Vector3 InverseScale(Vector3 s) {
    auto inverse = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    return {inverse(s.x), inverse(s.y), inverse(s.z)};
}

// Neither a zero of either sign nor infinite nor NaN: its bits without the sign lie between 1
// and those of the largest finite float.
bool FiniteWithoutZeros(Vector3 point) {
    // As numbers, so that the three join without branches.
    const auto ok = [](float v) -> uint32_t {
        return (std::bit_cast<uint32_t>(v) & 0x7fffffffu) - 1u < 0x7f7fffffu;
    };
    return (ok(point.x) & ok(point.y) & ok(point.z)) != 0;
}

// Ticks on every change of any transform, so a later change always has a larger mark.
uint64_t g_changeClock = 0;

}  // namespace

Transform::Transform(GameObject& owner) : m_owner(owner) {
    MarkPlaced();
}

void Transform::MarkChanged() {
    m_changedAt = ++g_changeClock;
}

void Transform::MarkPlaced() {
    MarkChanged();
    m_placedAt = m_changedAt;
}

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    // Adding +0 changes no coordinate but for the sign of a zero, which it makes +0 either way.
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    SetChangesPoints(Moves, (bits(position.x) | bits(position.y) | bits(position.z)) != 0);
    MarkPlaced();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    const Quaternion q = rotation.Normalized();
    m_localRotation = q;
    SetChangesPoints(Turns, !(q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0));
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    SetChangesPoints(Scales, !(scale.x == 1 && scale.y == 1 && scale.z == 1));
    MarkChanged();
}

void Transform::RefreshPosition(uint64_t mark) const {
    m_worldPosition = m_parent->TransformPoint(m_localPosition);
    m_worldPositionMark = mark;
}

void Transform::SetPosition(Vector3 position) {
    // A finite point without zeros passes unchanged both ways through a chain that leaves
    // points alone, so it is the world position as well: bodies set theirs every step under
    // roots that do not move.
    if (m_parent != nullptr &&
        !(FiniteWithoutZeros(position) && m_parent->ChainLeavesPointsAlone())) {
        SetLocalPosition(m_parent->InverseTransformPoint(position));
        return;
    }
    SetLocalPosition(position);
    m_worldPosition = position;
    m_worldPositionMark = m_placedAt;
}

Quaternion Transform::Rotation() const {
    if (m_parent == nullptr) {
        return m_localRotation;
    }
    const uint64_t mark = WorldChangeMark();
    if (mark != m_worldRotationMark) {
        m_worldRotation = m_parent->Rotation() * m_localRotation;
        m_worldRotationMark = mark;
    }
    return m_worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Quaternion local =
        m_parent != nullptr ? m_parent->Rotation().Inverse() * rotation : rotation;
    SetLocalRotation(local);
}

Vector3 Transform::LossyScale() const {
    return m_parent != nullptr ? Vector3::Scale(m_parent->LossyScale(), m_localScale)
                               : m_localScale;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const uint64_t mark = WorldChangeMark();
    if (mark != m_localToWorldMark) {
        const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        m_localToWorld = m_parent != nullptr ? m_parent->LocalToWorldMatrix() * local : local;
        m_localToWorldMark = mark;
    }
    return m_localToWorld;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = target - Position();
    if (direction.SqrMagnitude() > 0) {
        SetRotation(Quaternion::LookRotation(direction, up));
    }
}

bool Transform::LeavesFinitePointsAlone(Vector3 point) const {
    // Infinities and NaN would come out NaN (x - x is 0 only for a finite x, and a NaN in the
    // sum stays NaN).
    return m_changesPoints == 0 &&
           (point.x - point.x) + (point.y - point.y) + (point.z - point.z) == 0;
}

bool Transform::ChainLeavesPointsAlone() const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t->m_changesPoints != 0) {
            return false;
        }
    }
    return true;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    const Vector3 inParent =
        LeavesFinitePointsAlone(point)
            ? m_localPosition + point
            : m_localPosition + m_localRotation * Vector3::Scale(m_localScale, point);
    return m_parent != nullptr ? m_parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Vector3 inParent = m_parent != nullptr ? m_parent->InverseTransformPoint(point) : point;
    // The full way back may give a zero either sign: only points without zeros skip it.
    if (m_changesPoints == 0 && FiniteWithoutZeros(inParent)) {
        return inParent;
    }
    return Vector3::Scale(InverseScale(m_localScale),
                          m_localRotation.Inverse() * (inParent - m_localPosition));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    if (m_owner.IsDestroyed() || (parent != nullptr && parent->m_owner.IsDestroyed())) {
        Log::Warning("SetParent of '{0}' ignored: a destroyed object is involved", m_owner.Name());
        return;
    }
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Error("SetParent of '{0}' refused: '{1}' is inside it", m_owner.Name(),
                   parent->m_owner.Name());
        return;
    }
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    Scene* scene = m_owner.GetScene();
    Detach();
    Attach(parent, scene);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(parent != nullptr ? Vector3::Scale(scale, InverseScale(parent->LossyScale()))
                                        : scale);
    }
    m_owner.RefreshActiveState();
}

size_t Transform::HierarchyCount() const {
    size_t count = 1;
    for (const Transform* child : m_children) {
        count += child->HierarchyCount();
    }
    return count;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent != nullptr) {
        t = t->m_parent;
    }
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->m_owner.Name() == name) {
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Transform::Detach() {
    MarkPlaced();
    m_owner.GetEngine().HierarchyChanged();
    if (m_parent != nullptr) {
        std::erase(m_parent->m_children, this);
        m_parent = nullptr;
    } else if (m_owner.m_scene != nullptr) {
        m_owner.m_scene->RemoveRoot(&m_owner);
        m_owner.m_scene = nullptr;
    }
}

void Transform::Attach(Transform* parent, Scene* rootScene) {
    MarkPlaced();
    m_owner.GetEngine().HierarchyChanged();
    if (parent != nullptr) {
        m_parent = parent;
        parent->m_children.push_back(this);
    } else {
        m_owner.m_scene = rootScene;
        rootScene->AddRoot(&m_owner);
    }
}

}  // namespace Zandrel
