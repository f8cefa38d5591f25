#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"

namespace Zandrel {
namespace {

// The least a script can do each moment, so the frame's own cost shows.
class Ticker : public Behaviour {
public:
    void FixedUpdate() override { ++FixedSteps; }
    void Update() override { Sum += FixedSteps; }

    int FixedSteps = 0;
    int64_t Sum = 0;
};

// One frame with N behaviours, one per object, after their Start has run. A frame of exactly
// one fixed step, so every behaviour gets one FixedUpdate and one Update.
void BM_EngineTick(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine.CreateGameObject("Ticker " + std::to_string(i))->AddComponent<Ticker>();
    }
    const float delta = engine.GetTime().FixedDeltaTime;
    engine.RunFrames(2, delta);

    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = Bench::Allocations();
        engine.Tick(delta);
        allocations += Bench::Allocations() - before;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineTick)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace Zandrel
