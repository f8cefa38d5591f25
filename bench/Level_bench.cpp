#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LevelRun.h"

namespace Zandrel::Bench {
namespace {

// Level 12 has the longest track of the shipped levels (452 m) and the most items on it;
// level 11 (410 m) is the longest that the autoplay finger carries to the boss fight.
constexpr int LongestLevel = 12;
constexpr int LongestWithBattle = 11;
// Longer than any level takes with the autoplay finger.
constexpr double LevelTimeout = 300;

// A long level played from its start to its result form by the autoplay finger, boss
// fight included, one frame after the other as a headless run does: simulated seconds per
// second of wall time.
void BM_WholeLevel(benchmark::State& state) {
    QuietLog quiet;
    double simulated = 0;
    double battle = 0;
    std::unique_ptr<LevelRun> run;
    for (auto _ : state) {
        state.PauseTiming();
        run.reset();
        run = std::make_unique<LevelRun>(static_cast<int>(state.range(0)));
        std::string error;
        if (!run->Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        while (run->Seconds() < LevelTimeout) {
            const Phase phase = run->CurrentPhase();
            if (phase == Phase::Ended) {
                break;
            }
            run->Frame();
            battle += phase == Phase::Battle ? LevelRun::FrameSeconds : 0;
        }
        simulated += run->Seconds();
    }
    run.reset();
    state.counters["sim_seconds_per_second"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["level_seconds"] =
        benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["battle_seconds"] =
        benchmark::Counter(battle, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeLevel)
    ->Arg(LongestLevel)
    ->Arg(LongestWithBattle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    const size_t rank = static_cast<size_t>(std::ceil(fraction * values.size())) - 1;
    std::nth_element(values.begin(), values.begin() + rank, values.end());
    return values[rank];
}

// Frames of a busy level from the touch that starts the run to the result form, the boss
// fight included, each timed on its own (the finger's decision and the session's frame: fixed
// steps, updates, routines, tweens, events, forms, sound). The level is played again as often
// as the benchmark asks for frames.
void BM_LevelFrame(benchmark::State& state) {
    QuietLog quiet;
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::unique_ptr<LevelRun> run;
    for (auto _ : state) {
        if (!run || run->CurrentPhase() == Phase::Ended || run->Seconds() > LevelTimeout) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<LevelRun>(static_cast<int>(state.range(0)));
            std::string error;
            if (!run->Start(error) || !PlayUntil(*run, Phase::Running, LevelTimeout)) {
                state.SkipWithError(error.empty() ? "the run did not start" : error.c_str());
                break;
            }
            state.ResumeTiming();
        }
        const auto begun = std::chrono::steady_clock::now();
        run->Frame();
        const auto ended = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(ended - begun).count());
    }
    run.reset();
    state.counters["p50_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_LevelFrame)
    ->Arg(LongestLevel)
    ->Arg(LongestWithBattle)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);

}  // namespace
}  // namespace Zandrel::Bench
