/*
 * Gives arguments their type tag and writes arguments and whole calls as text,
 * PluginCall::Describe joining what the free Describe makes of each argument.
 */
#include "platform/android/PluginCall.h"

#include <type_traits>

namespace Zandrel {

PluginArgType TypeOf(const PluginArg& arg) {
    // The variant's index serves as the enum value, so both lists must change together: a string
    // has index 2, which is String.
    return static_cast<PluginArgType>(arg.index());
}

std::string Describe(const PluginArg& arg) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                return "int " + std::to_string(value);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return "long " + std::to_string(value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "string \"" + value + "\"";
            } else {
                // Left for the array of longs; a new alternative in PluginArg needs a branch of
                // its own above.
                std::string text = "long[] {";
                for (size_t i = 0; i < value.size(); ++i) {
                    text += (i ? ", " : "") + std::to_string(value[i]);
                }
                return text + "}";
            }
        },
        arg);
}

std::string PluginCall::Describe() const {
    std::string text = ClassName + "." + MethodName + "(";
    for (size_t i = 0; i < Args.size(); ++i) {
        // The qualifier is needed because the member Describe hides the free one.
        text += (i ? ", " : "") + Zandrel::Describe(Args[i]);
    }
    return text + ")";
}

}  // namespace Zandrel
