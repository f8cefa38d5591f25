#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/engine/Engine.h"

// Every heap allocation in this program passes through here, so a frame can be checked for
// allocating. Aligned and array forms end up in these two in the standard library.
namespace {

std::atomic<uint64_t> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    size = size == 0 ? 1 : size;
    void* memory =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(size)
            : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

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
        uint64_t before = g_allocations.load(std::memory_order_relaxed);
        engine.Tick(delta);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineTick)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace Zandrel
