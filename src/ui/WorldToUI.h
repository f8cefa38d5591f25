#pragma once

#include <optional>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

class UIRect;
struct MainCamera;

// Where a world point is seen through the main camera, as a point of the rectangle's own space
// (its pivot at 0,0); none while there is no main camera, when the point is behind it or the
// rectangle is squashed flat. An element whose anchors sit at that rectangle's pivot takes the
// result as its local position.
std::optional<Vector2> WorldToUI(const UIRect& rect, Vector3 world);
// The same through a main camera already found.
std::optional<Vector2> WorldToUI(const UIRect& rect, const MainCamera& camera, Vector3 world);

}  // namespace Zandrel
