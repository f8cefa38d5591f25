#pragma once

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/json/Json.h"

namespace Zandrel {

// Usually 60 frames a second; fixed so that a seed and an input always play the same.
inline constexpr float HeadlessFrameSeconds = 1.0f / 60.0f;

// The session the command line asks for: its assets, saved game and seed, at fixed frames.
GameSession::Setup HeadlessSetup(const CommandLine& commandLine);

// One line of a run's report on standard output: the JSON object under --json, else the text.
// Log lines go to standard error, so under --json every line here is one JSON object. What the
// game handed to the settings store is written first, so the saved game holds what a line says.
void PrintReportLine(const Json& json, const std::string& text, bool asJson);

// The exit code of a headless run at its end: 0 once the saved game is on disk; else 1 after
// saying why, so a script learns that the progress it asked to keep is lost.
int SaveAtTheEnd(GameSession& session);

// Runs the game loop with no window at fixed steps; returns the process exit code.
int RunHeadless(const CommandLine& commandLine);

}  // namespace Zandrel
