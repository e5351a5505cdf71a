// Cost of the game-state dispatch: one engine tick call reaching the active state through the manager.
#include "engine/scene/scene.h"
#include "game/states/a_state.h"
#include "game/states/game_states_manager.h"

#include <benchmark/benchmark.h>

#include "engine/core/heap_allocations.h"

namespace {

// Stands in for a real state with a Tick that only counts, so the time measured is the manager's
// path to it. It reports itself as Menu, the state pushed on the first scene tick.
class CountingState : public States::AState {
public:
    void Enter(AState*) override {}
    void Exit(AState*) override {}
    void Tick() override { ++ticks; }
    States::State Name() const override { return States::State::Menu; }
    int ticks = 0;
};

void BM_StateTickDispatch(benchmark::State& state) {
    Engine::Scene scene;
    Engine::Node* node = scene.CreateNode("Flow");
    auto* manager = node->AddComponent<States::GameStatesManager>();
    auto* menu = node->AddComponent<CountingState>();
    manager->Initialize();
    scene.Tick(0.02f); // start: Menu is pushed

    const uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        // Called directly rather than through scene.Tick, which keeps the scene's other frame work
        // out of the figure.
        manager->OnUpdate();
        // Makes the counter's value observable, so the compiler cannot discard the work.
        benchmark::DoNotOptimize(menu->ticks);
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_StateTickDispatch);

} // namespace

BENCHMARK_MAIN();
