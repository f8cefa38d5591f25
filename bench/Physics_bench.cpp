#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"

namespace Zandrel::Bench {
namespace {

constexpr int Movers = 16;
// Items stand this far apart in rows and columns, like pickups along a wide track.
constexpr float Spacing = 3;
constexpr float MoverSpeed = 10;
constexpr float Step = 0.02f;

// Counts the trigger contacts a mover hears, so the benchmark shows they happen.
class ContactCounter : public Behaviour {
public:
    void OnTriggerEnter(Collider*) override { ++Contacts; }
    void OnTriggerStay(Collider*) override { ++Contacts; }

    uint64_t Contacts = 0;
};

struct Field {
    std::vector<Transform*> movers;
    std::vector<ContactCounter*> counters;
    float length = 0;
};

// `items` static trigger boxes in a square, ten to a group object as a level scene holds them,
// and 16 spheres with rigid bodies running through its columns.
Field BuildField(Engine& engine, int items) {
    Field field;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(items))));
    field.length = side * Spacing;
    GameObject* level = engine.CreateGameObject("Level");
    GameObject* group = nullptr;
    for (int i = 0; i < items; ++i) {
        if (i % 10 == 0) {
            group = engine.CreateGameObject("Group", level->transform());
        }
        GameObject* item = engine.CreateGameObject("Item", group->transform());
        item->transform()->SetPosition({(i % side) * Spacing, 0, (i / side) * Spacing});
        auto* collider = item->AddComponent<Collider>();
        collider->IsTrigger = true;
    }
    for (int i = 0; i < Movers; ++i) {
        GameObject* mover = engine.CreateGameObject("Mover");
        const float column = static_cast<float>(i * side / Movers);
        mover->transform()->SetPosition({column * Spacing, 0, i * field.length / Movers});
        auto* sphere = mover->AddComponent<Collider>();
        sphere->Type = ColliderType::Sphere;
        auto* body = mover->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->velocity = {0, 0, MoverSpeed};
        field.movers.push_back(mover->transform());
        field.counters.push_back(mover->AddComponent<ContactCounter>());
    }
    return field;
}

// Movers that ran off the far end start again at the near one.
void WrapMovers(const Field& field) {
    for (Transform* mover : field.movers) {
        Vector3 position = mover->Position();
        if (position.z > field.length) {
            mover->SetPosition({position.x, position.y, -Spacing});
        }
    }
}

// One physics step of a field of static trigger items with 16 movers in it: bodies move, then
// trigger contacts are found and told.
void BM_TriggerStep(benchmark::State& state) {
    Engine engine;
    Field field = BuildField(engine, static_cast<int>(state.range(0)));
    engine.RunFrames(2, Step);
    uint64_t before = 0;
    for (const ContactCounter* counter : field.counters) {
        before += counter->Contacts;
    }
    const uint64_t shapesBefore = engine.Physics().ShapesMade();
    for (auto _ : state) {
        WrapMovers(field);
        engine.Physics().Step(Step);
    }
    uint64_t contacts = 0;
    for (const ContactCounter* counter : field.counters) {
        contacts += counter->Contacts;
    }
    state.counters["contacts_per_step"] = benchmark::Counter(static_cast<double>(contacts - before),
                                                             benchmark::Counter::kAvgIterations);
    // Only the movers' shapes need making again.
    state.counters["shapes_made_per_step"] =
        benchmark::Counter(static_cast<double>(engine.Physics().ShapesMade() - shapesBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zandrel::Bench
