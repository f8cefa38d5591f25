#pragma once

#include <string_view>

namespace Zandrel {

// The engine's named layers: a scene object's layer is one of these ids.
class Layers {
public:
    // The layer the player's character is on.
    static constexpr const char* PlayerLayerName = "Player";

    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
};

}  // namespace Zandrel
