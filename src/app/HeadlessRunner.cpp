#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "app/GameSession.h"
#include "platform/framework/DataDirectory.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

constexpr double DefaultSeconds = 10;

int FrameCount(const CommandLine& commandLine) {
    if (commandLine.frames) {
        return *commandLine.frames;
    }
    double seconds = commandLine.seconds.value_or(DefaultSeconds);
    return static_cast<int>(std::ceil(seconds / HeadlessFrameSeconds - 1e-6));
}

}  // namespace

GameSession::Setup HeadlessSetup(const CommandLine& commandLine) {
    GameSession::Setup setup;
    setup.assetsDir = commandLine.assetsDir.value_or(ZANDREL_DEFAULT_ASSETS);
    setup.dataDir =
        commandLine.dataDir ? std::filesystem::path(*commandLine.dataDir) : DefaultDataDirectory();
    setup.seed = commandLine.seed;
    setup.frameSeconds = HeadlessFrameSeconds;
    return setup;
}

int RunHeadless(const CommandLine& commandLine) {
    GameSession session(HeadlessSetup(commandLine));
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "zandrel: cannot start: %s\n", error.c_str());
        return 1;
    }
    int frames = FrameCount(commandLine);
    double startTime = session.GetEngine().GetTime().TotalTime;
    for (int i = 0; i < frames; ++i) {
        session.Frame(HeadlessFrameSeconds);
        if (auto failure = session.Error()) {
            std::fprintf(stderr, "zandrel: cannot go on: %s\n", failure->c_str());
            return 1;
        }
    }
    double played = session.GetEngine().GetTime().TotalTime - startTime;
    Log::Info("Ran {0} frames, {1:F2} s of game time; saved game in {2}", frames, played,
              session.SettingsFile().string());
    return 0;
}

}  // namespace Zandrel
