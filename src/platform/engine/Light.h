#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace Zandrel {

// A directional light shining along its object's forward axis.
class Light : public Behaviour {
public:
    Zandrel::Color Color;
    float Intensity = 1;

    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<Light>(*this); }
};

}  // namespace Zandrel
