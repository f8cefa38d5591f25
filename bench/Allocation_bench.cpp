#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "AllocationCounter.h"
#include "LevelRun.h"
#include "platform/framework/Log.h"

namespace Zandrel::Bench {
namespace {

// Levels 1 to 12, as the Level table ships them.
constexpr int ShippedLevels = 12;
// A phase may set itself up in its first second (forms, effects, the boss); after that a
// frame must allocate nothing.
constexpr double SettleSeconds = 1;
// Longer than any level takes with the autoplay finger.
constexpr double LevelTimeout = 300;

struct Tally {
    uint64_t frames = 0;
    uint64_t allocating = 0;
    uint64_t allocations = 0;
    uint64_t worstFrame = 0;

    void Add(uint64_t frameAllocations) {
        ++frames;
        allocating += frameAllocations > 0 ? 1 : 0;
        allocations += frameAllocations;
        worstFrame = std::max(worstFrame, frameAllocations);
    }
};

struct LevelTally {
    Tally running;
    Tally battle;
};

// Plays the level to its end, counting the allocations of each settled frame of its phase; a
// frame that changes the phase is the phase's set-up and is not counted.
bool CountLevel(int level, LevelTally& tally, std::string& error) {
    LevelRun run(level);
    if (!run.Start(error)) {
        return false;
    }
    Phase phase = run.CurrentPhase();
    double phaseBegan = run.Seconds();
    while (phase != Phase::Ended && run.Seconds() < LevelTimeout) {
        const uint64_t before = Allocations();
        run.Frame();
        const uint64_t made = Allocations() - before;
        const Phase next = run.CurrentPhase();
        if (next != phase) {
            phase = next;
            phaseBegan = run.Seconds();
            continue;
        }
        if (run.Seconds() - phaseBegan < SettleSeconds) {
            continue;
        }
        if (phase == Phase::Running) {
            tally.running.Add(made);
        } else if (phase == Phase::Battle) {
            tally.battle.Add(made);
        }
    }
    return true;
}

double PerFrame(const Tally& tally) {
    return tally.frames == 0 ? 0 : static_cast<double>(tally.allocations) / tally.frames;
}

// Every shipped level, played to its end by the autoplay finger: heap allocations of a frame
// (finger and game) while the character runs, and while it fights the boss.
void BM_FrameAllocations(benchmark::State& state) {
    LogSink previous = Log::SetSink([](LogLevel, std::string_view) {});
    LevelTally tally;
    for (auto _ : state) {
        tally = {};
        for (int level = 1; level <= ShippedLevels; ++level) {
            std::string error;
            if (!CountLevel(level, tally, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
        }
    }
    Log::SetSink(previous);
    state.counters["running_frames"] = static_cast<double>(tally.running.frames);
    state.counters["running_frames_allocating"] = static_cast<double>(tally.running.allocating);
    state.counters["running_allocs_per_frame"] = PerFrame(tally.running);
    state.counters["running_worst_frame"] = static_cast<double>(tally.running.worstFrame);
    state.counters["battle_frames"] = static_cast<double>(tally.battle.frames);
    state.counters["battle_frames_allocating"] = static_cast<double>(tally.battle.allocating);
    state.counters["battle_allocs_per_frame"] = PerFrame(tally.battle);
    state.counters["battle_worst_frame"] = static_cast<double>(tally.battle.worstFrame);
}
BENCHMARK(BM_FrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zandrel::Bench
