#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "LevelRun.h"
#include "platform/framework/Log.h"

namespace Zandrel::Bench {
namespace {

// A headless start as a player's device makes it (launch, splash, preload of every table, the
// configuration and the dictionary, the main procedure) until the first level's scene is in,
// its items are bound and the player stands on the track waiting for a touch.
void BM_StartUpToFirstLevel(benchmark::State& state) {
    LogSink previous = Log::SetSink([](LogLevel, std::string_view) {});
    std::unique_ptr<LevelRun> run;
    for (auto _ : state) {
        state.PauseTiming();
        run.reset();
        run = std::make_unique<LevelRun>(1);
        state.ResumeTiming();
        std::string error;
        if (!run->Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    run.reset();
    Log::SetSink(previous);
}
BENCHMARK(BM_StartUpToFirstLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Zandrel::Bench
