// Per-frame dispatch cost: 10,000 components that override OnUpdate beside 10,000 that do not.
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include "engine/core/heap_allocations.h"

namespace {

// Fills a scene with two kinds of component that differ only in overriding OnUpdate, then times
// whole scene ticks. The benchmarks run both kinds together and each alone, so the cost of
// components without the hook can be told apart.
struct Hooked : Engine::Component {
    int counter = 0;
    void OnUpdate() override { ++counter; }
};
struct Unhooked : Engine::Component {
    int counter = 0;
};

void BuildScene(Engine::Scene& scene, int hooked, int unhooked) {
    for (int i = 0; i < hooked; ++i) {
        scene.CreateNode("h")->AddComponent<Hooked>();
    }
    for (int i = 0; i < unhooked; ++i) {
        scene.CreateNode("u")->AddComponent<Unhooked>();
    }
    scene.Tick(0.02f); // starts everything
}

void RunFrames(benchmark::State& state, int hooked, int unhooked) {
    Engine::Scene scene;
    BuildScene(scene, hooked, unhooked);
    // Taken after BuildScene's own tick, so creating and starting the components is not counted.
    const uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        scene.Tick(0.02f);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
    // Frames times components, as an inverted rate, gives seconds per component: a 100 µs frame
    // with 10,000 hooked gives 10 ns. Time spent on unhooked ones is included. With none hooked
    // there is nothing to divide by.
    if (hooked > 0) {
        state.counters["ns_per_hooked_component"] = benchmark::Counter(
            double(state.iterations()) * hooked, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

void BM_Frame_10kHooked_10kUnhooked(benchmark::State& state) {
    RunFrames(state, 10000, 10000);
}
void BM_Frame_10kHooked(benchmark::State& state) {
    RunFrames(state, 10000, 0);
}
void BM_Frame_10kUnhookedOnly(benchmark::State& state) {
    RunFrames(state, 0, 10000);
}
BENCHMARK(BM_Frame_10kHooked_10kUnhooked);
BENCHMARK(BM_Frame_10kHooked);
BENCHMARK(BM_Frame_10kUnhookedOnly);

} // namespace

BENCHMARK_MAIN();
