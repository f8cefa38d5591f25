/*
 * Passes vibrations and toasts to the device plug-in as static calls by method name, each after
 * asking KvJavaClass for the class and doing nothing when there is none.
 */
#include "bridge/NativeComponent.h"

#include "platform/framework/Log.h"

namespace Zandrel {

void NativeComponent::Vibrate(int64_t patter, int repeat) {
    if (const PluginClass* plugin = KvJavaClass()) {
        plugin->CallStatic("Vibrator", patter, int32_t{repeat});
    }
}

void NativeComponent::Vibrate(const std::vector<int64_t>& patter, int repeat) {
    if (const PluginClass* plugin = KvJavaClass()) {
        plugin->CallStatic("Vibrator", patter, int32_t{repeat});
    }
}

void NativeComponent::VibrateForGetable() {
    Debug::Log("震动：：：：");
    Vibrate(int64_t{50});
}

void NativeComponent::ShowToast(const std::string& msg, int length) {
    if (const PluginClass* plugin = KvJavaClass()) {
        plugin->CallStatic("ShowToast", msg, int32_t{length});
    }
}

const PluginClass* NativeComponent::KvJavaClass() {
    // The flag is separate from the result, so a missing class is also searched for, and warned
    // about, just once.
    if (!m_lookedUp) {
        m_lookedUp = true;
        kvJavaClass = m_plugins.FindClass(KvJavaClassName);
        if (!kvJavaClass) {
            Log::Warning("The device plug-in {0} is missing: vibrations and toasts do nothing.",
                         KvJavaClassName);
        }
    }
    // Points into this object's own member, so it must not be kept longer than the component.
    return kvJavaClass ? &*kvJavaClass : nullptr;
}

}  // namespace Zandrel
