#pragma once

#include <string_view>

namespace Zandrel {

class GameObject;
class Transform;

namespace HudSetup {

// A root element stretched over the screen under parent, drawn as a layer of its own at that
// sorting order, letting the pointer through.
GameObject& MakeRoot(Transform& parent, std::string_view name, int sortingOrder);
// A hidden pop-up template under the root: a rectangle with an opacity group and, as its first
// child, a white label of that font size, labelX to the right of the pop-up's point.
GameObject& MakeTemplate(GameObject& root, std::string_view name, float fontSize, float labelX);

}  // namespace HudSetup
}  // namespace Zandrel
