#pragma once

#include "platform/engine/Color.h"

namespace Zandrel::Palette {

// One palette for every UI sprite: flat bright fills under a dark ink outline, readable on a
// phone over any level theme.
inline constexpr Color Ink{0.12f, 0.13f, 0.22f, 1};
inline constexpr Color Shadow{0.05f, 0.06f, 0.12f, 0.35f};
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Cloud{0.90f, 0.93f, 0.98f, 1};
inline constexpr Color Gold{1.00f, 0.80f, 0.22f, 1};
inline constexpr Color GoldDeep{0.93f, 0.55f, 0.10f, 1};
inline constexpr Color Water{0.30f, 0.72f, 0.98f, 1};
inline constexpr Color WaterDeep{0.14f, 0.45f, 0.85f, 1};
inline constexpr Color Red{0.98f, 0.36f, 0.33f, 1};
inline constexpr Color RedDeep{0.75f, 0.18f, 0.22f, 1};
inline constexpr Color Green{0.40f, 0.86f, 0.42f, 1};
inline constexpr Color GreenDeep{0.16f, 0.62f, 0.30f, 1};
inline constexpr Color Purple{0.62f, 0.45f, 0.96f, 1};
inline constexpr Color PurpleDeep{0.40f, 0.25f, 0.78f, 1};
inline constexpr Color Panel{0.11f, 0.13f, 0.25f, 0.92f};
inline constexpr Color Trough{0.05f, 0.06f, 0.14f, 0.55f};

}  // namespace Zandrel::Palette
