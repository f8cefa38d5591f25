#pragma once

#include <string_view>

namespace Zandrel {

// The bounds a number from the tables or the configuration must keep, checked at load.
struct ValueRange {
    // What such a number is, for messages: "a count".
    std::string_view What;
    double Min = 0;
    double Max = 0;

    bool Contains(double value) const { return value >= Min && value <= Max; }
};

// Generous beside every shipped value, yet small enough that no loop, sum or price built on
// such a number runs away.
namespace ValueRanges {

// Energy amounts, bubbles, hit points, damage.
inline constexpr ValueRange Count{"a count", 0, 1000};
// Units per second along the track.
inline constexpr ValueRange Speed{"a speed", 0, 1000};
// Gold.
inline constexpr ValueRange Price{"a price", 0, 1000000};
// A sound's loudness.
inline constexpr ValueRange Volume{"a volume", 0, 1};
// Of exponential fog per unit of distance; the shipped themes use about 0.02, and 1 hides
// everything past a few units.
inline constexpr ValueRange FogDensity{"a fog density", 0, 1};

}  // namespace ValueRanges

}  // namespace Zandrel
