#include "platform/touch/TouchInput.h"

namespace Zandrel {

void TouchInput::DispatchPending() {}

}  // namespace Zandrel
