#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "LevelRun.h"
#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "app/render/SceneRenderer.h"
#include "platform/framework/Log.h"

namespace Zandrel::Bench {
namespace {

// Level 12 has the longest track of the shipped levels and the most items on it.
constexpr int BusiestLevel = 12;
constexpr int Width = 720;
constexpr int Height = 1280;
// The moments surveyed: one every quarter of a second of the level, each drawn a few times
// and taken at its quickest, so a stall of the machine does not make a moment look busy.
constexpr int SurveyEveryFrames = 15;
constexpr int SurveyDraws = 3;
// Longer than the level takes with the autoplay finger.
constexpr double LevelTimeout = 300;

class QuietLog {
public:
    QuietLog() : m_previous(Log::SetSink([](LogLevel, std::string_view) {})) {}
    ~QuietLog() { Log::SetSink(m_previous); }

private:
    LogSink m_previous;
};

double DrawSeconds(SceneRenderer& renderer, Engine& engine, Framebuffer& target) {
    Camera camera = Camera::FromRig(engine, target.Width(), target.Height());
    auto start = std::chrono::steady_clock::now();
    renderer.Draw(engine, camera, target);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The frame (counted from the level being ready) that takes longest to draw on one thread,
// found by drawing the busiest level at every surveyed moment from its start to its result
// form; -1 when the level does not start.
int BusiestFrame(std::string& error) {
    static int busiest = -1;
    static std::string failure;
    if (busiest >= 0 || !failure.empty()) {
        error = failure;
        return busiest;
    }
    LevelRun run(BusiestLevel);
    if (!run.Start(failure)) {
        error = failure;
        return -1;
    }
    Framebuffer target(Width, Height);
    SceneRenderer renderer;
    double slowest = 0;
    for (int frame = 0; run.CurrentPhase() != Phase::Ended && run.Seconds() < LevelTimeout;
         ++frame) {
        if (frame % SurveyEveryFrames == 0) {
            double quickest = DrawSeconds(renderer, run.Session().GetEngine(), target);
            for (int draw = 1; draw < SurveyDraws; ++draw) {
                quickest =
                    std::min(quickest, DrawSeconds(renderer, run.Session().GetEngine(), target));
            }
            if (quickest > slowest) {
                slowest = quickest;
                busiest = frame;
            }
        }
        run.Frame();
    }
    return busiest;
}

// The busiest frame of the busiest level at 720x1280, drawn on state.range(0) threads.
void BM_RenderBusiestFrame(benchmark::State& state) {
    QuietLog quiet;
    std::string error;
    const int busiest = BusiestFrame(error);
    LevelRun run(BusiestLevel);
    if (busiest < 0 || !run.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int frame = 0; frame < busiest; ++frame) {
        run.Frame();
    }
    Engine& engine = run.Session().GetEngine();
    Framebuffer target(Width, Height);
    SceneRenderer renderer(static_cast<int>(state.range(0)));
    Camera camera = Camera::FromRig(engine, target.Width(), target.Height());
    for (auto _ : state) {
        renderer.Draw(engine, camera, target);
        benchmark::DoNotOptimize(target.Pixel(Width / 2, Height / 2));
    }
    state.counters["level_seconds"] = run.Seconds();
    state.counters["triangles"] = static_cast<double>(renderer.TrianglesDrawn());
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_RenderBusiestFrame)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace Zandrel::Bench
