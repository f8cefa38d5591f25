#pragma once

#include <string_view>

#include "platform/android/PluginCall.h"
#include "platform/android/PluginMessage.h"

namespace Zandrel {

class PluginBridge;

// What stands behind the bridge: the phone's own call layer on a device, a stand-in elsewhere.
// The bridge calls it on the game thread only; a backend may answer from any thread. A backend
// that goes before its bridge takes itself out of it.
class PluginBackend {
public:
    PluginBackend() = default;
    PluginBackend(const PluginBackend&) = delete;
    PluginBackend& operator=(const PluginBackend&) = delete;
    virtual ~PluginBackend();

    virtual bool HasClass(std::string_view className) const = 0;
    // False when the class has no static method of that name taking these argument types.
    virtual bool CallStatic(const PluginCall& call) = 0;
    // Once a frame, on the game thread, before the messages are handed out; with the frame's
    // real (unscaled) seconds, for stand-ins that answer after a while.
    virtual void Advance(float /*realSeconds*/) {}

protected:
    // Queues a message for the next delivery; safe from any thread. Dropped, with a warning,
    // while the backend is not behind a bridge.
    void Reply(PluginMessage message);

private:
    friend class PluginBridge;
    PluginBridge* m_bridge = nullptr;
};

}  // namespace Zandrel
