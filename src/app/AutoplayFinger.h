#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/framework/Random.h"

namespace Zandrel {

class Engine;
class Spline;

// A built-in player for headless runs: puts a finger on the track to start, drags it toward
// the lane with the most bubbles, tubes and money ahead and away from what hurts, and lifts it
// (bubble form) just before obstacles that only hurt the solid body. In the boss fight it taps
// the attack button as fast as a person would, 5 to 8 times a second. Deterministic: it reads
// the scene, and its tapping rhythm comes from its own generator, seeded as given.
class AutoplayFinger {
public:
    explicit AutoplayFinger(uint64_t seed = 1) : m_taps(seed) {}

    // One decision per frame, queued as finger events for the next Tick.
    void Frame(Engine& engine);
    // A new level: the finger is lifted and the items are found again.
    void Reset(Engine& engine);

private:
    struct Item {
        float Distance;  // along the track
        float Lateral;   // right of the track's middle
        float Value;     // above 0 worth taking, below 0 to avoid
        bool SolidOnly;  // hurts only the solid body
    };

    void FindItems(const Spline& spline);
    float BestLane(float distance, float current) const;
    bool SolidOnlyAhead(float distance, float lane) const;
    // While the battle form is open: lifts the finger and taps when the next tap is due.
    void Fight(Engine& engine);

    std::vector<Item> m_items;
    bool m_itemsFound = false;
    bool m_down = false;
    float m_fingerX = 0;
    Random m_taps;
    double m_nextTap = 0;
};

}  // namespace Zandrel
