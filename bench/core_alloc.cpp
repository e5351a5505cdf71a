// Counts heap allocations while raising an event with four handlers and resolving a Ref.
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    long before = g_allocations.load();
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(counters[0].total);
    }
    state.counters["allocs_per_raise"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_EventRaiseFourHandlers);

void BM_RefResolve(benchmark::State& state) {
    Counter counter;
    Engine::Ref<Counter> ref(&counter);
    long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ref.Get());
    }
    state.counters["allocs_per_resolve"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_RefResolve);

} // namespace

BENCHMARK_MAIN();
