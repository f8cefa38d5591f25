#pragma once

namespace Zandrel {

class Engine;

// Whatever plays the levels of a headless run: one decision per frame, queued as finger
// events (and attack taps) for the next frame.
class PlayingFinger {
public:
    virtual ~PlayingFinger() = default;

    virtual void Frame(Engine& engine) = 0;
    // A new level is ready: the finger is lifted and forgets the last one.
    virtual void Reset(Engine& engine) = 0;
};

}  // namespace Zandrel
