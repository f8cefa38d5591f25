#include "platform/engine/Layers.h"

#include <array>

namespace Zandrel {

namespace {

// Scene files keep a layer as its number. A touched object on "Boundary" kills the running
// character.
constexpr std::array<std::string_view, 5> LayerNames = {"Default", "UI", "Targetable Object",
                                                        "Boundary", "Player"};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    for (size_t i = 0; i < LayerNames.size(); ++i) {
        if (LayerNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Zandrel
