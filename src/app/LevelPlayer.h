#pragma once

#include "app/CommandLine.h"

namespace Zandrel {

class GameSession;

// The success form's dial until that form exists: the pointer at rest, at 0 degrees, points
// into the middle zone, which gives 5.
inline constexpr int WatchedVideoMultiplier = 5;

// What watching the success video paid: the award times the multiplier; both 0 when nothing
// was paid.
struct SuccessVideoResult {
    int multiplier = 0;
    int paid = 0;
};

// At a won level, with its success form open: taps the success form's video button, plays
// frames until the plug-ins answer (a minute of real time at most) and pays a watched video.
SuccessVideoResult WatchSuccessVideo(GameSession& session);

// `zandrel play`: plays levels from the saved record with the autoplay finger and prints one
// line per level (or one JSON object with --json) and a summary. Returns the exit code.
int RunPlay(const CommandLine& commandLine);

}  // namespace Zandrel
