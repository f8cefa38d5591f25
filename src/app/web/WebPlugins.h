#pragma once

#include "app/StandInPlugins.h"

namespace Zandrel {

// The plug-in stand-in of the desktop, drawn the same way (PluginOverlay); a vibration also
// buzzes the phone through the browser's vibration call where the browser has one.
class WebPlugins final : public StandInPlugins {
public:
    bool CallStatic(const PluginCall& call) override;
};

}  // namespace Zandrel
