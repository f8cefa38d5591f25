#pragma once

#include <string>

namespace Zandrel {

// A text message from a plug-in back to the game: the name of the receiving object, the name
// of the method to run on it, and one text argument.
struct PluginMessage {
    std::string ObjectName;
    std::string MethodName;
    std::string Text;

    bool operator==(const PluginMessage&) const = default;
};

}  // namespace Zandrel
