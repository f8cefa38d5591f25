#pragma once

namespace Zandrel {

// Runs every live tween once a frame, after the routines and before LateUpdate.
class TweenManager {
public:
    void Update(float scaledDeltaSeconds, float unscaledDeltaSeconds);
};

}  // namespace Zandrel
