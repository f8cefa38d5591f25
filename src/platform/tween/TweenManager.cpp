#include "platform/tween/TweenManager.h"

namespace Zandrel {

void TweenManager::Update(float /*scaledDeltaSeconds*/, float /*unscaledDeltaSeconds*/) {}

}  // namespace Zandrel
