#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Zandrel {

// The argument types the plug-ins' static methods take: the phone's 32-bit int, its 64-bit
// long, text, and an array of longs.
using PluginArg = std::variant<int32_t, int64_t, std::string, std::vector<int64_t>>;

// In the order of PluginArg's alternatives.
enum class PluginArgType { Int, Long, String, LongArray };

PluginArgType TypeOf(const PluginArg& arg);
// `int 1`, `long 50`, `string "x"`, `long[] {5, 1}`: for the log and for test failures.
std::string Describe(const PluginArg& arg);

// One static call into a plug-in: its class, its method and the arguments in order. Plug-in
// methods return nothing; what they do comes back, if at all, as a PluginMessage.
struct PluginCall {
    std::string ClassName;
    std::string MethodName;
    std::vector<PluginArg> Args;

    bool operator==(const PluginCall&) const = default;
    // `com.example.Plug.method(long 50, int -1)`.
    std::string Describe() const;
};

}  // namespace Zandrel
