/*
 * Runs the game without a window, for a number of frames or up to a moment to be drawn into a PNG
 * file, and returns the exit code. RunHeadless starts the session and either loops over plain
 * frames or leaves the rest to RunScreenshot, which can also tap elements and play with the
 * autoplay finger. Both check for an error after every frame and return 1 at the first; both end
 * in SaveAtTheEnd, so a run whose game could not be saved fails too.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "app/AutoplayFinger.h"
#include "app/FormFinger.h"
#include "app/FormReport.h"
#include "app/GameSession.h"
#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "app/render/PluginOverlay.h"
#include "app/render/SceneRenderer.h"
#include "app/render/Screenshot.h"
#include "core/GameEntry.h"
#include "flow/Game.h"
#include "flow/GameBase.h"
#include "platform/framework/DataDirectory.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingStore.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {

namespace {

constexpr double DefaultSeconds = 10;

// An exact frame count wins over seconds; the default length serves when neither is given.
int FrameCount(const CommandLine& commandLine) {
    if (commandLine.frames) {
        return *commandLine.frames;
    }
    double seconds = commandLine.seconds.value_or(DefaultSeconds);
    // Rounds a part of a frame up: were a frame 0.1 s, 0.25 s would take 3 frames. The small
    // amount taken off keeps a quotient such as 100.0000001, which is only rounding error, from
    // adding a frame.
    return static_cast<int>(std::ceil(seconds / HeadlessFrameSeconds - 1e-6));
}

// The mode, its player and the game form must all be there before taps or the autoplay finger may
// act.
bool LevelReady() {
    GameBase* mode = Game::GetInstance()->CurrentGame();
    return mode && mode->Player() && UIExtension::HasUIForm(UIFormId::GameForm);
}

constexpr int ScreenshotWidth = 720;
constexpr int ScreenshotHeight = 1280;

// Plays until the game time asked for (with the autoplay finger for `play`), then draws that
// frame into the PNG file.
int RunScreenshot(const CommandLine& commandLine, GameSession& session) {
    Engine& engine = session.GetEngine();
    AutoplayFinger finger(commandLine.seed);
    bool fingerOn = false;
    size_t tapped = 0;
    // Counted from the end of start-up, whose frames are already in TotalTime. Both `at` and
    // `screenshot` must hold a value here.
    double end = engine.GetTime().TotalTime + *commandLine.at;
    // The half frame makes the loop stop at the frame nearest to the time asked for: were a frame
    // 0.1 s, 0.26 would stop at 0.3 and 0.24 at 0.2.
    while (engine.GetTime().TotalTime + HeadlessFrameSeconds / 2 < end) {
        // As the finger, the taps wait for the level, whose forms they press.
        if (tapped < commandLine.taps.size() && LevelReady() &&
            FormFinger::Press(engine, commandLine.taps[tapped])) {
            // At most one tap a frame, in the order given. One that would not reach its element
            // yet is tried again next frame, and those after it wait.
            ++tapped;
        }
        // The finger plays once the level is ready for it, as `play` does.
        if (commandLine.play && !fingerOn && LevelReady()) {
            finger.Reset(engine);
            fingerOn = true;
        }
        if (fingerOn) {
            // Before the session's frame, as the taps are, so that the frame run next can take up
            // the input.
            finger.Frame(engine);
        }
        session.Frame(HeadlessFrameSeconds);
        if (auto failure = session.Error()) {
            std::fprintf(stderr, "zandrel: cannot go on: %s\n", failure->c_str());
            return 1;
        }
    }
    // A tap left over means the picture would show another state than the one asked for, so none
    // is written.
    if (tapped < commandLine.taps.size()) {
        std::fprintf(stderr,
                     "zandrel: --tap %s: no open form showed an element of that name that a tap "
                     "would reach before --at\n",
                     commandLine.taps[tapped].c_str());
        return 1;
    }
    Framebuffer frame(ScreenshotWidth, ScreenshotHeight);
    SceneRenderer renderer;
    renderer.Draw(engine, Camera::FromRig(engine, frame.Width(), frame.Height()), frame);
    if (const StandInPlugins* standIn = session.StandIn()) {
        PluginOverlay().Draw(standIn->Screen(), frame);
    }
    std::string error;
    if (!WritePng(frame, *commandLine.screenshot, error)) {
        std::fprintf(stderr, "zandrel: --screenshot: %s\n", error.c_str());
        return 1;
    }
    PrintReportLine({{"screenshot", *commandLine.screenshot}},
                    "screenshot written to " + *commandLine.screenshot, commandLine.json);
    if (commandLine.printForms) {
        PrintOpenForms(engine);
    }
    return SaveAtTheEnd(session);
}

}  // namespace

GameSession::Setup HeadlessSetup(const CommandLine& commandLine) {
    GameSession::Setup setup;
    setup.assetsDir = commandLine.assetsDir.value_or(ZANDREL_DEFAULT_ASSETS);
    setup.dataDir =
        commandLine.dataDir ? std::filesystem::path(*commandLine.dataDir) : DefaultDataDirectory();
    setup.seed = commandLine.seed;
    // Start-up runs with the same frame time as the loops here, so the whole run has one step.
    setup.frameSeconds = HeadlessFrameSeconds;
    return setup;
}

void PrintReportLine(const Json& json, const std::string& text, bool asJson) {
    // A line tells a reader what the run did; a run killed right after it must keep that.
    if (GameEntry::IsCreated()) {
        GameEntry::Setting().SaveIfChanged();
    }
    std::printf("%s\n", asJson ? DumpJson(json).c_str() : text.c_str());
    std::fflush(stdout);
}

// The result serves as the exit code: 0 when the saved game is on disk, 1 when it is not.
int SaveAtTheEnd(GameSession& session) {
    if (std::optional<std::string> failure = session.Save()) {
        std::fprintf(stderr,
                     "zandrel: the game could not be saved to %s: %s; what was saved there "
                     "before is kept\n",
                     session.SettingsFile().c_str(), failure->c_str());
        return 1;
    }
    Log::Info("Saved game in {0}", session.SettingsFile().string());
    return 0;
}

int RunHeadless(const CommandLine& commandLine) {
    GameSession session(HeadlessSetup(commandLine));
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "zandrel: cannot start: %s\n", error.c_str());
        return 1;
    }
    if (commandLine.screenshot) {
        return RunScreenshot(commandLine, session);
    }
    int frames = FrameCount(commandLine);
    // Taken after Start, so that the time logged below leaves out the start-up frames.
    double startTime = session.GetEngine().GetTime().TotalTime;
    for (int i = 0; i < frames; ++i) {
        session.Frame(HeadlessFrameSeconds);
        // Returns without SaveAtTheEnd, but the session's destructor still saves what has changed.
        if (auto failure = session.Error()) {
            std::fprintf(stderr, "zandrel: cannot go on: %s\n", failure->c_str());
            return 1;
        }
    }
    double played = session.GetEngine().GetTime().TotalTime - startTime;
    Log::Info("Ran {0} frames, {1:F2} s of game time", frames, played);
    if (commandLine.printForms) {
        PrintOpenForms(session.GetEngine());
    }
    return SaveAtTheEnd(session);
}

}  // namespace Zandrel
