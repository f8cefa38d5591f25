#include "app/TrackSurvey.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "items/ItemContracts.h"
#include "items/SceneDialog.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/ConfigManager.h"
#include "platform/spline/Spline.h"

namespace Zandrel {

namespace {

// A knock-back sends the character back to meet the same item again: count its loss twice.
constexpr float KnockBackFactor = 2;
// A run across magma lasts about two of its drains.
constexpr float MagmaDrains = 2;
// Further than this beyond the spline's ends, an item stands beside another road.
constexpr float EndReach = 1;
// Beyond the road's edge an item's collider may still be touched this far.
constexpr float EdgeReach = 0.5f;

struct Family {
    std::string_view Group;
    ItemRole Role;
    // The configuration key of its count; none for items that only need a form.
    std::string_view CountKey;
    float Factor;
};

constexpr Family Families[] = {
    {"Bubble", ItemRole::Gain, ConfigKeys::BubbleAddEnergy, 1},
    {"Tube", ItemRole::Gain, ConfigKeys::BubbleAddEnergyBest, 1},
    {"Money", ItemRole::Gold, ConfigKeys::SceneMoney, 1},
    {"Barrier", ItemRole::Harm, ConfigKeys::BubbleSubEnergy, KnockBackFactor},
    {"FireFence", ItemRole::Harm, ConfigKeys::BubbleSubFireFence, 1},
    {"Npc", ItemRole::Harm, ConfigKeys::BubbleSubEnergyMusketeer, 1},
    {"Magma", ItemRole::Harm, ConfigKeys::BubbleSubEnergyMagma, MagmaDrains},
    {"IronFence", ItemRole::BodyHarm, ConfigKeys::BubbleSubEnergy, KnockBackFactor},
    {"Pricks", ItemRole::BodyHarm, ConfigKeys::BubbleSubPricks, 1},
    {"MeshFence", ItemRole::NeedsBubble, {}, 0},
    {"Fan", ItemRole::NeedsBubble, {}, 0},
    {"Waterpipe", ItemRole::NeedsBubble, {}, 0},
    {"Spring", ItemRole::NeedsBody, {}, 0},
    {"Press", ItemRole::NeedsBody, {}, 0},
};

Vector3 RightAt(const Spline& spline, float distance) {
    return Vector3::Cross(Vector3::Up(), spline.GetTangentAtDistance(distance)).Normalized();
}

// Steps along a shape's edges: a long item on a bend is measured at its ends and between.
constexpr float OutlineSteps[] = {-1, -0.5f, 0, 0.5f, 1};

// Points on the shape's outline, close enough together to find its extent along and across a
// curved track: a grid over a box's top and bottom; the core of a capsule, grown by its radius
// across and along the track there.
std::vector<Vector3> Outline(const WorldShape& shape, const Spline& spline) {
    std::vector<Vector3> points;
    if (shape.IsBox) {
        for (float x : OutlineSteps) {
            for (float y : {-1.0f, 1.0f}) {
                for (float z : OutlineSteps) {
                    points.push_back(shape.Center + shape.Axes[0] * (x * shape.HalfExtents.x) +
                                     shape.Axes[1] * (y * shape.HalfExtents.y) +
                                     shape.Axes[2] * (z * shape.HalfExtents.z));
                }
            }
        }
        return points;
    }
    const float middle = spline.GetNearestDistance((shape.A + shape.B) * 0.5f);
    const Vector3 across = RightAt(spline, middle);
    const Vector3 along = spline.GetTangentAtDistance(middle);
    for (float t : OutlineSteps) {
        const Vector3 core = shape.A + (shape.B - shape.A) * ((t + 1) / 2);
        for (Vector3 axis : {across, along}) {
            points.push_back(core + axis * shape.Radius);
            points.push_back(core - axis * shape.Radius);
        }
    }
    return points;
}

}  // namespace

TrackSurvey::TrackSurvey(const Spline& spline, float roadHalfWidth) : m_spline(&spline) {
    Engine& engine = *Engine::Current();
    for (const Family& family : Families) {
        GameObject* group = engine.FindActiveObject(family.Group);
        if (group == nullptr) {
            continue;
        }
        const float worth =
            family.CountKey.empty()
                ? 0
                : family.Factor * static_cast<float>(GameEntry::Config().GetInt(family.CountKey));
        for (size_t i = 0; i < group->transform()->ChildCount(); ++i) {
            Add(*group->transform()->GetChild(i)->gameObject(), family.Role, worth, roadHalfWidth);
        }
    }
    // Only the first level binds its dialog boxes; elsewhere they ask nothing.
    if (GameObject* dialogs = engine.FindActiveObject("DialogBox")) {
        for (size_t i = 0; i < dialogs->transform()->ChildCount(); ++i) {
            GameObject& box = *dialogs->transform()->GetChild(i)->gameObject();
            if (const auto* dialog = box.GetComponent<SceneDialog>()) {
                Add(box, dialog->DialogType == 1 ? ItemRole::Release : ItemRole::Hold, 0,
                    roadHalfWidth);
            }
        }
    }
    std::vector<size_t> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return m_items[a].Distance < m_items[b].Distance;
    });
    std::vector<TrackItem> items;
    std::vector<Watched> objects;
    for (size_t i : order) {
        items.push_back(m_items[i]);
        objects.push_back(m_objects[i]);
    }
    m_items = std::move(items);
    m_objects = std::move(objects);
    m_holdBefore.assign(1, true);
    for (const TrackItem& item : m_items) {
        m_longestHalfDepth = std::max(m_longestHalfDepth, item.HalfDepth);
        const bool dialog = item.Role == ItemRole::Hold || item.Role == ItemRole::Release;
        m_holdBefore.push_back(dialog ? item.Role == ItemRole::Hold : m_holdBefore.back());
    }
}

void TrackSurvey::Add(GameObject& object, ItemRole role, float worth, float roadHalfWidth) {
    const auto* collider = object.GetComponent<Collider>();
    if (collider == nullptr) {
        return;
    }
    // Each point measured where the track passes it: on a curve, the track bends away from the
    // ends of a long straight item.
    float nearest = std::numeric_limits<float>::max();
    float farthest = std::numeric_limits<float>::lowest();
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float beyondEnds = 0;
    for (Vector3 point : Outline(collider->ComputeWorldShape(), *m_spline)) {
        const float distance = m_spline->GetNearestDistance(point);
        const Vector3 offset = point - m_spline->GetPointAtDistance(distance);
        const float lateral = Vector3::Dot(offset, RightAt(*m_spline, distance));
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
        left = std::min(left, lateral);
        right = std::max(right, lateral);
        beyondEnds = std::max(
            beyondEnds, std::abs(Vector3::Dot(offset, m_spline->GetTangentAtDistance(distance))));
    }
    TrackItem item;
    item.Role = role;
    item.Worth = worth;
    item.Distance = (nearest + farthest) / 2;
    item.Lateral = (left + right) / 2;
    item.HalfWidth = (right - left) / 2;
    item.HalfDepth = (farthest - nearest) / 2;
    const bool besideRoad = std::abs(item.Lateral) - item.HalfWidth < roadHalfWidth + EdgeReach;
    if (besideRoad && beyondEnds < EndReach) {
        m_items.push_back(item);
        ISetActive* once = object.GetComponent<ISetActive>();
        m_objects.push_back({&object, dynamic_cast<Behaviour*>(once), once});
    }
}

size_t TrackSurvey::Refresh(float from, float to) {
    // Items whose middles lie further back than the longest reach cannot reach past `from`; a
    // metre more covers rounding.
    const float before = from - m_longestHalfDepth - 1;
    const auto start =
        std::partition_point(m_items.begin(), m_items.end(),
                             [before](const TrackItem& item) { return item.Distance < before; });
    const auto first = static_cast<size_t>(start - m_items.begin());
    for (size_t i = first; i < m_items.size(); ++i) {
        const TrackItem& item = m_items[i];
        if (item.Distance > to) {
            break;
        }
        if (item.Distance + item.HalfDepth < from) {
            continue;
        }
        const Watched& watched = m_objects[i];
        const GameObject* object = watched.Object.Get();
        m_items[i].Live = object != nullptr && object->ActiveInHierarchy() &&
                          !(watched.OnceBehaviour && watched.Once->IsDead());
    }
    return first;
}

}  // namespace Zandrel
