#pragma once

#include <string_view>

namespace Zandrel {

// The engine's named layers: a scene object's layer is one of these ids.
class Layers {
public:
    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
};

}  // namespace Zandrel
