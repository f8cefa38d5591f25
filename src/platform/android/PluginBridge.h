#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/android/PluginBackend.h"
#include "platform/android/PluginCall.h"
#include "platform/android/PluginMessage.h"

namespace Zandrel {

class Engine;
class PluginClass;

// How the game reaches the phone's plug-ins: static calls by class name and method name with
// typed arguments, and text messages back to an object by its name and a method name.
//
// Calls go to the backend at once. Messages may be posted from any thread; they are queued and
// handed out on the game thread by the engine's frame loop, at its input step, in the order
// they were posted, to every IPluginReceiver on the first active object of that name. A
// message posted while messages are being handed out waits for the next frame.
class PluginBridge {
public:
    PluginBridge() = default;
    PluginBridge(const PluginBridge&) = delete;
    PluginBridge& operator=(const PluginBridge&) = delete;
    ~PluginBridge();

    // Not owned. Set it before the game looks up its classes. Without one there are no
    // plug-ins: no class is found.
    void SetBackend(PluginBackend* backend);
    PluginBackend* Backend() const { return m_backend; }

    // None when the backend has no such class.
    std::optional<PluginClass> FindClass(std::string_view className);
    // False, with a warning naming the call, when the backend cannot make it.
    bool CallStatic(const PluginCall& call);

    // Safe from any thread.
    void Post(PluginMessage message);
    // The frame loop's: advances the backend, then hands out what was posted before.
    void DeliverPending(const Engine& engine, float realSeconds);

private:
    void Deliver(const Engine& engine, const PluginMessage& message) const;

    PluginBackend* m_backend = nullptr;
    std::mutex m_mutex;
    std::vector<PluginMessage> m_pending;
};

// A plug-in class found through the bridge; calls its static methods by name.
class PluginClass {
public:
    PluginClass(PluginBridge& bridge, std::string className)
        : m_bridge(&bridge), m_className(std::move(className)) {
        m_call.ClassName = m_className;
        m_call.Args.reserve(MostArgs);
    }

    const std::string& ClassName() const { return m_className; }

    template <typename... A>
    bool CallStatic(std::string_view methodName, A&&... args) const {
        m_call.ClassName = m_className;
        m_call.MethodName = methodName;
        m_call.Args.clear();
        (m_call.Args.emplace_back(std::forward<A>(args)), ...);
        return m_bridge->CallStatic(m_call);
    }

private:
    // The most arguments a call of the game's takes.
    static constexpr size_t MostArgs = 4;

    PluginBridge* m_bridge;
    std::string m_className;
    // Filled anew for each call, so that its texts and list keep their room: the game
    // vibrates at every pickup.
    mutable PluginCall m_call;
};

}  // namespace Zandrel
