#pragma once

namespace Zandrel {

// What a new game starts with, and what a missing or unknown choice falls back to: rows the
// tables must have.
inline constexpr int DefaultPlayerId = 1000;
inline constexpr int DefaultHatId = 5001;
inline constexpr int DefaultWeaponId = 6001;

}  // namespace Zandrel
