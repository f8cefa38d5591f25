/*
 * Static calls go straight down to the backend, while messages come up through m_pending, which
 * Post fills and DeliverPending empties. The bridge and its backend hold raw pointers to each
 * other, and SetBackend together with both destructors keeps the two in step, so either may be
 * destroyed first. The mutex guards the queue alone.
 */
#include "platform/android/PluginBridge.h"

#include "platform/android/IPluginReceiver.h"
#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"

namespace Zandrel {

PluginBackend::~PluginBackend() {
    if (m_bridge) {
        // Goes through the bridge so that both pointers are cleared, not just this side's.
        m_bridge->SetBackend(nullptr);
    }
}

void PluginBackend::Reply(PluginMessage message) {
    if (!m_bridge) {
        Log::Warning("Plug-in message '{0}' for '{1}' dropped: the backend is not in use",
                     message.MethodName, message.ObjectName);
        return;
    }
    m_bridge->Post(std::move(message));
}

PluginBridge::~PluginBridge() {
    SetBackend(nullptr);
}

void PluginBridge::SetBackend(PluginBackend* backend) {
    // The old backend is let go before the new one is linked, so setting the same backend twice
    // still leaves it linked.
    if (m_backend) {
        m_backend->m_bridge = nullptr;
    }
    m_backend = backend;
    if (m_backend) {
        m_backend->m_bridge = this;
    }
}

std::optional<PluginClass> PluginBridge::FindClass(std::string_view className) {
    if (!m_backend || !m_backend->HasClass(className)) {
        return std::nullopt;
    }
    return PluginClass(*this, std::string(className));
}

bool PluginBridge::CallStatic(const PluginCall& call) {
    if (m_backend && m_backend->CallStatic(call)) {
        return true;
    }
    Log::Warning("Plug-in call {0} failed: {1}", call.Describe(),
                 m_backend ? "the plug-in has no such method" : "there are no plug-ins");
    return false;
}

void PluginBridge::Post(PluginMessage message) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(message));
}

void PluginBridge::DeliverPending(const Engine& engine, float realSeconds) {
    // Runs before the queue is taken, so what the backend replies from Advance goes out in this
    // same call.
    if (m_backend) {
        m_backend->Advance(realSeconds);
    }
    std::vector<PluginMessage> messages;
    {
        std::lock_guard lock(m_mutex);
        // Emptying the queue by a swap lets receivers run without the lock; one that posts would
        // otherwise block on a mutex its own thread holds.
        messages.swap(m_pending);
    }
    for (const PluginMessage& message : messages) {
        Deliver(engine, message);
    }
}

void PluginBridge::Deliver(const Engine& engine, const PluginMessage& message) const {
    GameObject* target = engine.FindActiveObject(message.ObjectName);
    if (!target) {
        Log::Warning("Plug-in message '{0}' dropped: no active object named '{1}'",
                     message.MethodName, message.ObjectName);
        return;
    }
    bool taken = false;
    for (IPluginReceiver* receiver : target->GetComponents<IPluginReceiver>()) {
        // The call stands left of the || so that it is made even when an earlier receiver has
        // taken the message.
        taken = receiver->OnPluginMessage(message.MethodName, message.Text) || taken;
    }
    if (!taken) {
        Log::Warning("Plug-in message '{0}' dropped: '{1}' has no such method", message.MethodName,
                     message.ObjectName);
    }
}

}  // namespace Zandrel
