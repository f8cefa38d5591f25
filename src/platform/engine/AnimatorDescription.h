#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// Names the animation description asset an object's animator is built from; the animator
// itself reads the asset.
class AnimatorDescription : public Behaviour {
public:
    std::string AssetName;

    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<AnimatorDescription>(*this);
    }
};

}  // namespace Zandrel
