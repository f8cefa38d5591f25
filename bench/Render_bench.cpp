#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "app/render/SceneRenderer.h"

namespace {

using namespace Zandrel;

// One 720x1280 frame of level 1, two seconds into an autoplayed run.
void BM_RenderLevel1Frame(benchmark::State& state) {
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("zandrel-render-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    GameSession::Setup setup;
    setup.assetsDir = ZANDREL_DEFAULT_ASSETS;
    setup.dataDir = data;
    GameSession session(setup);
    std::string error;
    if (!session.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    AutoplayFinger finger;
    for (int frame = 0; frame < 180; ++frame) {
        finger.Frame(session.GetEngine());
        session.Frame(1.0f / 60);
    }
    Framebuffer target(720, 1280);
    SceneRenderer renderer;
    Camera camera = Camera::FromRig(session.GetEngine(), target.Width(), target.Height());
    for (auto _ : state) {
        renderer.Draw(session.GetEngine(), camera, target);
        benchmark::DoNotOptimize(target.Pixel(360, 640));
    }
    state.counters["triangles"] = static_cast<double>(renderer.TrianglesDrawn());
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RenderLevel1Frame)->Unit(benchmark::kMillisecond);

}  // namespace
