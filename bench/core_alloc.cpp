// Counts heap allocations while raising an event with four handlers and resolving a Ref.
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

namespace {

struct Counter : Engine::Object {
    int total = 0;
    void Add(int value) { total += value; }
};

void BM_EventRaiseFourHandlers(benchmark::State& state) {
    Engine::Event<int> event;
    Counter counters[4];
    for (auto& counter : counters) {
        event.Add(&counter, &Counter::Add);
    }
    long before = TestSupport::AllocationCount();
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(counters[0].total);
    }
    state.counters["allocs_per_raise"] =
        benchmark::Counter(double(TestSupport::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_EventRaiseFourHandlers);

void BM_RefResolve(benchmark::State& state) {
    Counter counter;
    Engine::Ref<Counter> ref(&counter);
    long before = TestSupport::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ref.Get());
    }
    state.counters["allocs_per_resolve"] =
        benchmark::Counter(double(TestSupport::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_RefResolve);

} // namespace

BENCHMARK_MAIN();
