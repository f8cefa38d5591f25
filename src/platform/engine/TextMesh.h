#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace Zandrel {

// Text standing in the 3D world, such as the multiplier labels past a level's end line.
class TextMesh : public Behaviour {
public:
    std::string Text;
    // World units per line of text.
    float Size = 1;
    Zandrel::Color Color;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<TextMesh>(*this); }
};

}  // namespace Zandrel
