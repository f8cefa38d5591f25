#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/PluginBridge.h"

namespace Zandrel {

// Vibrations and toasts, through the maker's device plug-in. The calls report nothing back;
// without the plug-in they do nothing (a warning says so once).
class NativeComponent {
public:
    static constexpr std::string_view KvJavaClassName = "com.kavetto.sdk.KvSDK";
    // Tells the plug-in not to repeat a vibration.
    static constexpr int NoRepeat = -1;

    explicit NativeComponent(PluginBridge& plugins) : m_plugins(plugins) {}

    void Vibrate(int64_t patter, int repeat = NoRepeat);
    void Vibrate(const std::vector<int64_t>& patter, int repeat = NoRepeat);
    void VibrateNormal() { Vibrate(int64_t{50}); }
    void VibrateForGetable();
    void VibrateForBag() { Vibrate(int64_t{30}); }
    void VibrateForObstacle() { Vibrate(int64_t{30}); }
    void VibrateForMagma() { Vibrate(int64_t{40}); }
    // A length of 1 is a long toast, the one the game shows.
    static constexpr int LongToast = 1;
    void ShowToast(const std::string& msg, int length);
    // Looks the plug-in class up now, before a run whose first pick-up would vibrate.
    void FindPlugin() { KvJavaClass(); }

private:
    // The plug-in class, looked up at the first request.
    const PluginClass* KvJavaClass();

    PluginBridge& m_plugins;
    std::optional<PluginClass> kvJavaClass;
    bool m_lookedUp = false;
};

}  // namespace Zandrel
