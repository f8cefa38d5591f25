#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace Zandrel {

class Behaviour;
class GameObject;
class ISetActive;
class Spline;

// What the running character should do about a track item.
enum class ItemRole {
    Gain,         // worth taking: energy (bubbles, tubes)
    Gold,         // worth taking: money
    Harm,         // keep out of it in either form
    BodyHarm,     // hurts the solid body only: pass it as bubbles
    NeedsBody,    // works on the solid body only (springs, floor buttons)
    NeedsBubble,  // works on, or opens for, the bubbles only (fans, water pipes, fences' doors)
    Hold,         // a dialog box asking to keep the finger down
    Release,      // a dialog box asking to lift it
};

// An item as seen from one spline: where its collider lies along and across the track.
struct TrackItem {
    ItemRole Role = ItemRole::Harm;
    // Energy gained or lost on contact; gold for money.
    float Worth = 0;
    // Distance along the spline of the collider's centre, and how far right of the middle.
    float Distance = 0;
    float Lateral = 0;
    // Half the collider's extent across and along the track.
    float HalfWidth = 0;
    float HalfDepth = 0;
    // False once taken, used up or gone from the scene.
    bool Live = true;
};

// The items of the loaded level that stand beside one spline (a level's track, or a side road
// of a fork), found by their groups in the scene and sorted by distance. Their worth comes from
// the configuration, as the items' own counts do.
class TrackSurvey {
public:
    // Items whose collider lies within reach of the road, which is roadHalfWidth either side of
    // the spline; items beside another part of the track are left out.
    TrackSurvey(const Spline& spline, float roadHalfWidth);

    const Spline* GetSpline() const { return m_spline; }
    const std::vector<TrackItem>& Items() const { return m_items; }
    // Marks the items taken, used up or hidden since the last look, of those that reach past
    // `from` along the spline and whose middle lies before `to`: the others keep their marks.
    // Gives the first item looked at: those before it lie wholly behind `from`.
    size_t Refresh(float from, float to);
    // What the last dialog box before the item at that index asked: to hold where there is
    // none.
    bool HoldBefore(size_t index) const { return m_holdBefore[index]; }

private:
    void Add(GameObject& object, ItemRole role, float worth, float roadHalfWidth);

    // An item's object, and its one-time behaviour found once: Refresh asks every frame.
    struct Watched {
        ObjectRef<GameObject> Object;
        ObjectRef<Behaviour> OnceBehaviour;
        const ISetActive* Once = nullptr;
    };

    const Spline* m_spline;
    std::vector<TrackItem> m_items;
    // Beside each item, in the same order.
    std::vector<Watched> m_objects;
    // Of all the items: Refresh starts no further back than this before its look.
    float m_longestHalfDepth = 0;
    // HoldBefore for each item, and for one past the last.
    std::vector<bool> m_holdBefore;
};

}  // namespace Zandrel
