#pragma once

namespace Zandrel {

// Finger events from the front end, handed to their handlers at the start of a frame.
class TouchInput {
public:
    void DispatchPending();
};

}  // namespace Zandrel
