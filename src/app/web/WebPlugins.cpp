#include "app/web/WebPlugins.h"

#include <emscripten.h>

#include <variant>

#include "bridge/NativeComponent.h"

namespace Zandrel {

namespace {

// A pattern of buzz and pause lengths in milliseconds; a browser without the call does nothing.
// clang-format off
EM_JS(void, zandrel_vibrate, (const double* milliseconds, int count), {
    if (navigator.vibrate) {
        navigator.vibrate(
            Array.from(HEAPF64.subarray(milliseconds >> 3, (milliseconds >> 3) + count)));
    }
});
// clang-format on

void BuzzPhone(const std::vector<int64_t>& pattern) {
    std::vector<double> milliseconds(pattern.begin(), pattern.end());
    zandrel_vibrate(milliseconds.data(), static_cast<int>(milliseconds.size()));
}

}  // namespace

bool WebPlugins::CallStatic(const PluginCall& call) {
    if (!StandInPlugins::CallStatic(call)) {
        return false;
    }
    if (call.ClassName == NativeComponent::KvJavaClassName && call.MethodName == "Vibrator" &&
        !call.Args.empty()) {
        if (const auto* length = std::get_if<int64_t>(&call.Args[0])) {
            BuzzPhone({*length});
        } else if (const auto* pattern = std::get_if<std::vector<int64_t>>(&call.Args[0])) {
            // The phone's patterns start with a pause, the browser's with a buzz.
            std::vector<int64_t> buzzFirst{0};
            buzzFirst.insert(buzzFirst.end(), pattern->begin(), pattern->end());
            BuzzPhone(buzzFirst);
        }
    }
    return true;
}

}  // namespace Zandrel
