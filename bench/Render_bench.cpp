#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LevelRun.h"
#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "app/render/SceneRenderer.h"

namespace Zandrel::Bench {
namespace {

// Level 12 has the longest track of the shipped levels and the most items on it.
constexpr int BusiestLevel = 12;
constexpr int Width = 720;
constexpr int Height = 1280;
// The moments surveyed: one every quarter of a second of the level, each drawn a few times
// and taken at its quickest, so a stall of the machine does not make a moment look busy; the
// slowest few are then drawn many more times to choose among them.
constexpr int SurveyEveryFrames = 15;
constexpr int SurveyDraws = 3;
constexpr size_t Finalists = 5;
constexpr int FinalDraws = 20;
// Longer than the level takes with the autoplay finger.
constexpr double LevelTimeout = 300;

// The quickest of a number of draws of the moment.
double DrawSeconds(SceneRenderer& renderer, Engine& engine, Framebuffer& target, int draws) {
    Camera camera = Camera::FromRig(engine, target.Width(), target.Height());
    double quickest = 0;
    for (int draw = 0; draw < draws; ++draw) {
        auto start = std::chrono::steady_clock::now();
        renderer.Draw(engine, camera, target);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        quickest = draw == 0 ? seconds : std::min(quickest, seconds);
    }
    return quickest;
}

struct Moment {
    int Frame;
    double Seconds;
};

// How long each surveyed moment of a run of the busiest level takes to draw on one thread,
// from the level being ready to its result form, drawn draws times each. With frames, only
// those moments (in order).
std::vector<Moment> Survey(int draws, const std::vector<int>& frames, std::string& error) {
    std::vector<Moment> moments;
    LevelRun run(BusiestLevel);
    if (!run.Start(error)) {
        return moments;
    }
    Framebuffer target(Width, Height);
    SceneRenderer renderer;
    size_t next = 0;
    for (int frame = 0; run.CurrentPhase() != Phase::Ended && run.Seconds() < LevelTimeout;
         ++frame) {
        bool surveyed = frames.empty() ? frame % SurveyEveryFrames == 0
                                       : next < frames.size() && frames[next] == frame;
        if (surveyed) {
            moments.push_back(
                {frame, DrawSeconds(renderer, run.Session().GetEngine(), target, draws)});
            ++next;
        }
        if (!frames.empty() && next == frames.size()) {
            break;
        }
        run.Frame();
    }
    return moments;
}

// The frame (counted from the level being ready) of the busiest level that takes longest to
// draw on one thread; -1, with the reason, when the level does not start.
int BusiestFrame(std::string& error) {
    static int busiest = -1;
    static std::string failure;
    if (busiest >= 0 || !failure.empty()) {
        error = failure;
        return busiest;
    }
    std::vector<Moment> moments = Survey(SurveyDraws, {}, failure);
    auto slower = [](const Moment& a, const Moment& b) { return a.Seconds > b.Seconds; };
    std::sort(moments.begin(), moments.end(), slower);
    moments.resize(std::min(moments.size(), Finalists));
    std::vector<int> frames;
    for (const Moment& moment : moments) {
        frames.push_back(moment.Frame);
    }
    std::sort(frames.begin(), frames.end());
    std::vector<Moment> finalists = Survey(FinalDraws, frames, failure);
    if (!finalists.empty()) {
        busiest = std::min_element(finalists.begin(), finalists.end(), slower)->Frame;
    } else if (failure.empty()) {
        failure = "the busiest level drew no frame";
    }
    error = failure;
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
