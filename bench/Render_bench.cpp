#include <benchmark/benchmark.h>

#include <string>

#include "LevelRun.h"
#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "app/render/SceneRenderer.h"

namespace {

using namespace Zandrel;

// One 720x1280 frame of level 1, two seconds into an autoplayed run: the finger touches the
// track once the level is ready, and the run is two seconds old when the frame is drawn.
void BM_RenderLevel1Frame(benchmark::State& state) {
    Bench::LevelRun run(1);
    std::string error;
    if (!run.Start(error) || !Bench::PlayUntil(run, Bench::Phase::Running, 10)) {
        state.SkipWithError(error.empty() ? "the run did not start" : error.c_str());
        return;
    }
    for (int frame = 0; frame < 120; ++frame) {
        run.Frame();
    }
    GameSession& session = run.Session();
    Framebuffer target(720, 1280);
    SceneRenderer renderer;
    Camera camera = Camera::FromRig(session.GetEngine(), target.Width(), target.Height());
    for (auto _ : state) {
        renderer.Draw(session.GetEngine(), camera, target);
        benchmark::DoNotOptimize(target.Pixel(360, 640));
    }
    state.counters["triangles"] = static_cast<double>(renderer.TrianglesDrawn());
}
BENCHMARK(BM_RenderLevel1Frame)->Unit(benchmark::kMillisecond);

}  // namespace
