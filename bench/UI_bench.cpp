#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "app/render/Framebuffer.h"
#include "app/render/UIRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/framework/FileUtility.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILayoutBuilder.h"
#include "platform/ui/UIRect.h"

namespace Zandrel {
namespace {

// One frame of a form that does not change: the engine's tick, the layout and the drawing of the
// example layout at 720 x 1280; with argument 1 a finger moves over it too (the raycasts, and
// what the touch layer itself allocates for a held finger).
void BM_StaticLayoutFrame(benchmark::State& state) {
    Engine engine;
    GameObject* root = engine.CreateGameObject("Canvas");
    root->AddComponent<UIRect>();
    auto* canvas = root->AddComponent<UICanvas>();
    root->AddComponent<UIEventSystem>()->AddCanvas(canvas);
    std::string text, error;
    std::filesystem::path file =
        std::filesystem::path(ZANDREL_DEFAULT_ASSETS) / "GameMain/UI/UIForms/Example.form";
    std::optional<UILayoutDocument> layout;
    if (ReadWholeFile(file, text, error)) {
        layout = UILayout::Read(text, file.string(), error);
    }
    if (!layout) {
        state.SkipWithError(error.c_str());
        return;
    }
    UILayoutBuilder(engine, nullptr).Build(*layout, file.string(), *root->transform());
    FindChildByChild(root, "Hint")->SetActive(true);
    Framebuffer frame(720, 1280);
    UIRenderer renderer;
    const bool finger = state.range(0) == 1;
    if (finger) {
        engine.Touch().FingerDown(0, {360, 440});
    }
    for (int warm = 0; warm < 3; ++warm) {
        engine.Tick(1.0f / 60);
        renderer.Draw(*canvas, frame, nullptr);
    }

    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = Bench::Allocations();
        if (finger) {
            engine.Touch().FingerMove(0, {360, 440 + static_cast<float>(allocations % 2)});
        }
        engine.Tick(1.0f / 60);
        renderer.Draw(*canvas, frame, nullptr);
        allocations += Bench::Allocations() - before;
        benchmark::DoNotOptimize(frame.Pixel(360, 640));
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StaticLayoutFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zandrel
