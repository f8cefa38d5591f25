#include <benchmark/benchmark.h>

#include "platform/framework/EventBus.h"

namespace Zandrel {
namespace {

class PingEvent : public GameEvent<PingEvent> {
public:
    int value = 0;
};

class PongEvent : public GameEvent<PongEvent> {};

// One frame's delivery: a level fires a few dozen events a frame at most, to a handful of
// subscribers each; this measures a generous frame of it.
void BM_DeliverFrame(benchmark::State& state) {
    EventBus bus;
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        bus.Subscribe(PingEvent::EventId(), [&sum](void*, const GameEventArgs& e) {
            sum += static_cast<const PingEvent&>(e).value;
        });
        bus.Subscribe(PongEvent::EventId(), [&sum](void*, const GameEventArgs&) { ++sum; });
    }
    const int events = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < events; ++i) {
            bus.Fire<PingEvent>(nullptr);
        }
        bus.DeliverPending();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_DeliverFrame)->Arg(16)->Arg(256);

}  // namespace
}  // namespace Zandrel
