#pragma once

#include <string>
#include <string_view>

namespace Zandrel {

// Implemented by a behaviour that takes plug-in messages: the bridge hands a message to every
// receiver on the active object that the message names.
class IPluginReceiver {
public:
    virtual ~IPluginReceiver() = default;
    // False when the receiver has no method of that name.
    virtual bool OnPluginMessage(std::string_view methodName, const std::string& text) = 0;
};

}  // namespace Zandrel
