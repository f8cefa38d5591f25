#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AutoplayFinger.h"
#include "app/GameSession.h"
#include "app/render/Camera.h"
#include "app/render/Framebuffer.h"
#include "app/render/SceneRenderer.h"
#include "flow/Game.h"
#include "flow/GameBase.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace {

using namespace Zandrel;

bool LevelReady() {
    GameBase* mode = Game::GetInstance()->CurrentGame();
    return mode && mode->Player() && UIExtension::HasUIForm(UIFormId::GameForm);
}

// A level's data folder holding a record that has reached that level.
std::filesystem::path DataFor(int level) {
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("zandrel-render-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"Setting.User": "{\"LevelIndex\":)" << level
                                          << R"(,\"UILevelIndex\":)" << level << R"(}"})";
    return data;
}

// One 720x1280 frame of a level (state.range(0)), played by the autoplay finger for
// state.range(1) seconds, or until its battle when that is 0.
void BM_RenderFrame(benchmark::State& state) {
    const std::filesystem::path data = DataFor(static_cast<int>(state.range(0)));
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
    bool playing = false;
    const int frames = state.range(1) > 0 ? static_cast<int>(state.range(1)) * 60 : 60 * 120;
    for (int frame = 0; frame < frames; ++frame) {
        if (state.range(1) == 0 && UIExtension::HasUIForm(UIFormId::BattleForm)) {
            break;
        }
        // The finger plays once the level is ready for it, as the headless runner's does.
        if (!playing && LevelReady()) {
            finger.Reset(session.GetEngine());
            playing = true;
        }
        if (playing) {
            finger.Frame(session.GetEngine());
        }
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
// Level 1 two seconds in, its battle, and the busiest level a third of the way along.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"level", "seconds"})
    ->Args({1, 2})
    ->Args({1, 0})
    ->Args({12, 2})
    ->Args({12, 8})
    ->Unit(benchmark::kMillisecond);

}  // namespace
