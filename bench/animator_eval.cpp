// Animator evaluation cost: 100 animators, each a two-layer graph with transitions (triggers, bools,
// exit times, blends), clip events with handlers and behaviours with hooks, driven by parameter changes
// every few frames. The time column is the cost of one frame (the scene tick with its AnimatorSystem
// pass); counters give the allocations, clip events and behaviour hooks per frame.
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_loader.h"
#include "engine/core/name_hash.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include "engine/core/heap_allocations.h"

namespace {

// Parses one JSON graph, gives it to 100 animators in one scene, then times frames that change a
// few parameters and tick the scene. The registry maps the behaviour name in the JSON to
// CountingState, so registration comes before parsing. Clip events reach one counter shared by the
// whole benchmark through handlers registered on the animators, while behaviours keep their own
// hook counts, which are summed after the loop. The heap counter is first read after a warm-up
// tick, which keeps set-up out of the allocation figure.
struct CountingState : Engine::StateMachineBehaviour {
    long hooks = 0;
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override { ++hooks; }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override { ++hooks; }
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override { ++hooks; }
};

// The names tie this text to the code below: parameters are looked up by the hash of their name,
// handlers are registered as Step, Hit and Done, and CountingState must match the registered
// behaviour name. Speed is never written, so it keeps its default of 1. Attack is tested only by a
// transition of Run.
constexpr const char* kGraph = R"({
  "parameters": [{"name": "Move", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                 {"name": "Speed", "type": "float", "default": 1}, {"name": "Wave", "type": "bool"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "length": 1, "loop": true, "behaviours": [{"type": "CountingState"}],
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Move", "mode": "If"}], "duration": 0.1}]},
      {"name": "Run", "length": 0.5, "loop": true, "speedParameter": "Speed",
       "events": [{"time": 0.25, "handler": "Step"}, {"time": 0.75, "handler": "Step"}],
       "behaviours": [{"type": "CountingState"}],
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}], "duration": 0.1},
                       {"to": "Swing", "conditions": [{"parameter": "Attack", "mode": "If"}]}]},
      {"name": "Swing", "length": 0.6, "events": [{"time": 0.4, "handler": "Hit"}, {"time": 0.95, "handler": "Done"}],
       "behaviours": [{"type": "CountingState"}, {"type": "CountingState"}],
       "transitions": [{"to": "Run", "exitTime": 1, "duration": 0.05}]}
    ]},
    {"name": "Upper", "weight": 0.5, "states": [
      {"name": "Rest", "loop": true,
       "transitions": [{"to": "Waving", "conditions": [{"parameter": "Wave", "mode": "If"}], "duration": 0.2,
                        "fixedDuration": false}]},
      {"name": "Waving", "length": 0.8, "loop": true, "events": [{"time": 0.5, "handler": "Step"}],
       "transitions": [{"to": "Rest", "conditions": [{"parameter": "Wave", "mode": "IfNot"}], "exitTime": 0.9}]}
    ]}
  ]
})";

void BM_Evaluate100AnimatorsTwoLayers(benchmark::State& state) {
    Engine::AnimatorBehaviourRegistry registry;
    registry.Register<CountingState>("CountingState");
    // A failed parse gives a false result that carries the error text; the benchmark is then
    // skipped before any animator is made.
    const auto loaded = Engine::AnimatorGraphLoader(registry).Parse(kGraph, "bench/graph.json");
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    Engine::Scene scene;
    std::vector<Engine::Animator*> animators;
    long events = 0;
    for (int i = 0; i < 100; ++i) {
        auto* animator = scene.CreateNode("racer")->AddComponent<Engine::Animator>(loaded.graph);
        for (const char* handler : {"Step", "Hit", "Done"}) {
            animator->RegisterEventHandler(handler, &events, [&events] { ++events; });
        }
        animators.push_back(animator);
    }
    scene.Tick(1.0f / 60.0f);

    const int32_t move = Engine::HashName("Move");
    const int32_t attack = Engine::HashName("Attack");
    const int32_t wave = Engine::HashName("Wave");
    const uint64_t before = Engine::HeapAllocations();
    long frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < animators.size(); ++i) {
            // The offset of 7 frames per animator spreads the changes out. Animator 1 starts at
            // phase 7 and first flips Move at frame 83. As 7 and 90 share no factor, 100 animators
            // cover all 90 remainders, so one or two of them flip Move in any frame instead of all
            // at once.
            const long phase = frame + static_cast<long>(i) * 7;
            if (phase % 90 == 0) {
                animators[i]->SetBool(move, !animators[i]->GetBool(move));
            }
            // Phases 20 and 65 of each 90-phase stretch raise the trigger, so it is raised twice
            // between two flips of Move.
            if (phase % 45 == 20) {
                animators[i]->SetTrigger(attack);
            }
            if (phase % 120 == 60) {
                animators[i]->SetBool(wave, !animators[i]->GetBool(wave));
            }
        }
        scene.Tick(1.0f / 60.0f);
        ++frame;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
    state.counters["events_per_frame"] = benchmark::Counter(double(events) / double(state.iterations()));
    long hooks = 0;
    for (Engine::Animator* animator : animators) {
        for (CountingState* behaviour : animator->GetBehaviours<CountingState>()) {
            hooks += behaviour->hooks;
        }
    }
    state.counters["hooks_per_frame"] = benchmark::Counter(double(hooks) / double(state.iterations()));
}
BENCHMARK(BM_Evaluate100AnimatorsTwoLayers);

} // namespace

BENCHMARK_MAIN();
