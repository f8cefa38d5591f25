#pragma once

#include "app/CommandLine.h"

namespace Zandrel {

// `zandrel play`: plays levels from the saved record with the autoplay finger and prints one
// line per level (or one JSON object with --json) and a summary. Returns the exit code.
int RunPlay(const CommandLine& commandLine);

}  // namespace Zandrel
