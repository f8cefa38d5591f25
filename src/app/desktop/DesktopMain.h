#pragma once

#include "app/CommandLine.h"

namespace Zandrel {

// Whether a window could be shown: an X or Wayland display is named in the environment.
bool HasDisplay();

// Plays the game in a window with the mouse as the finger until the window is closed; returns
// the process exit code.
int RunDesktop(const CommandLine& commandLine);

}  // namespace Zandrel
