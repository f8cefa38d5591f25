#pragma once

#include "app/CommandLine.h"

namespace Zandrel {

// Runs the game loop with no window at fixed steps; returns the process exit code.
int RunHeadless(const CommandLine& commandLine);

}  // namespace Zandrel
