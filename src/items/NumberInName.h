#pragma once

#include <optional>
#include <string_view>

namespace Zandrel {

class GameObject;

// The number a scene object's name carries beside a marker ("NPC2" gives 2 for "NPC"): every
// marker is taken out of the name and the rest, spaces around it aside, is read as a decimal
// integer. nullopt when the name has no marker, and also, with a logged warning naming the
// object, when the rest is not a decimal integer.
std::optional<int> NumberInName(const GameObject& object, std::string_view marker);

}  // namespace Zandrel
