#include "app/desktop/DesktopMain.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/DesktopAudioDevice.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/Window.h"
#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "app/render/PausedPanel.h"
#include "app/render/PluginOverlay.h"
#include "app/render/SceneRenderer.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

// A stall (a dragged window, a debugger) must not throw the game forward by seconds.
constexpr double MaxFrameSeconds = 0.1;

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The renderer draws on a few threads, the window's among them.
constexpr unsigned MaxRenderThreads = 4;

// Real time since the last call.
double SecondsSince(uint64_t& lastTicks) {
    uint64_t now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - lastTicks) / SDL_GetPerformanceFrequency();
    lastTicks = now;
    return seconds;
}

int RenderThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, MaxRenderThreads));
}

}  // namespace

bool HasDisplay() {
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

int RunDesktop(const CommandLine& commandLine) {
    // Initialisation: the window first, so a machine that cannot show one says so at once.
    Window window;
    std::string error;
    if (!window.Open("Zandrel", error)) {
        std::fprintf(stderr, "zandrel: cannot open a window (%s); try --headless\n", error.c_str());
        return 1;
    }
    GameSession session(HeadlessSetup(commandLine));
    if (!session.Start(error)) {
        std::fprintf(stderr, "zandrel: cannot start: %s\n", error.c_str());
        return 1;
    }
    // Sound is welcome but not needed: without a card the game plays on silent.
    if (std::unique_ptr<DesktopAudioDevice> audio = DesktopAudioDevice::Open(error)) {
        session.SetAudioDevice(std::move(audio));
    } else {
        Log::Warning("No sound: cannot open an audio device ({0}); playing on without", error);
    }
    Engine& engine = session.GetEngine();
    DesktopInput input;
    SceneRenderer renderer(RenderThreads());
    PluginOverlay overlay;
    FramePacer pacer(1.0 / window.RefreshRate());
    // The picture on the screen, drawn again where it changed.
    Framebuffer frame(Letterbox::LogicalWidth, Letterbox::LogicalHeight);
    frame.Clear(engine.RenderSettings().FogColor);
    Framebuffer paused = frame;
    bool pausedShown = false;
    // The window shows something else than the frame (the paused picture, or nothing yet).
    bool showsOther = true;
    uint64_t startTicks = SDL_GetPerformanceCounter();
    uint64_t lastTicks = startTicks;
    int frames = 0;

    // The loop: the window's events, then the game on real time, then its drawing, of which
    // the part that changed is shown. Paused, the game is not advanced and its last picture
    // is shown dimmed, drawn again only when the window has news.
    while (!input.QuitRequested()) {
        uint64_t frameStart = SDL_GetPerformanceCounter();
        input.SetLetterbox(window.WindowLetterbox());
        bool events = input.Poll(engine, pacer.EventWaitMilliseconds());
        double elapsed = SecondsSince(lastTicks);
        if (input.Paused()) {
            if (!pausedShown || events) {
                paused = frame;
                DrawPausedPanel(paused, "ESC TO PLAY ON");
                window.Present(paused, paused.Bounds());
                pausedShown = true;
                showsOther = true;
            }
            continue;
        }
        pausedShown = false;
        // A stall (a dragged window, a debugger) must not throw the game forward by seconds,
        // but the wait of a still picture is played in full, step by step.
        if (pacer.Still()) {
            for (int step = pacer.StepsFor(elapsed); step > 0; --step) {
                session.Frame(static_cast<float>(pacer.FrameSeconds()));
            }
        } else {
            session.Frame(static_cast<float>(std::min(elapsed, MaxFrameSeconds)));
        }
        if (auto failure = session.Error()) {
            std::fprintf(stderr, "zandrel: cannot go on: %s\n", failure->c_str());
            return 1;
        }
        Camera camera = Camera::FromRig(engine, frame.Width(), frame.Height());
        PixelRect changed;
        // What the stand-in plug-ins show is drawn over the frame, so the renderer draws the
        // frame whole, then and in the frame after.
        const StandInPlugins* standIn = session.StandIn();
        if (standIn && PluginOverlay::Shows(standIn->Screen())) {
            renderer.Draw(engine, camera, frame);
            overlay.Draw(standIn->Screen(), frame);
            changed = frame.Bounds();
        } else {
            changed = renderer.Redraw(engine, camera, frame);
        }
        pacer.Drawn(!changed.IsEmpty(), events);
        // Events may have uncovered the window, which then shows it whole again.
        if (showsOther || events) {
            changed = frame.Bounds();
        }
        if (!changed.IsEmpty()) {
            window.Present(frame, changed);
            showsOther = false;
        }
        ++frames;
        uint64_t now = frameStart;
        SDL_Delay(static_cast<Uint32>(pacer.SleepMilliseconds(SecondsSince(now))));
    }

    // De-initialisation: the last writes of the saved game; the window closes with its scope.
    // A folder that cannot keep it was told at the start, and the player played on regardless.
    double realSeconds =
        static_cast<double>(lastTicks - startTicks) / SDL_GetPerformanceFrequency();
    Log::Info("Window closed: {0} frames played in {1:F1} s", frames, realSeconds);
    if (std::optional<std::string> failure = session.Save()) {
        Log::Warning("The game was not saved to {0}: {1}", session.SettingsFile().string(),
                     *failure);
    } else {
        Log::Info("Saved game in {0}", session.SettingsFile().string());
    }
    return 0;
}

}  // namespace Zandrel
