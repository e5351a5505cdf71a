// Counts heap allocations while raising an event with four handlers, subscribing and unsubscribing a member
// function (a pooled object's OnEnable and OnDisable), doing so from inside a raise, and resolving a Ref.
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <benchmark/benchmark.h>

#include "engine/core/heap_allocations.h"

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
    uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(counters[0].total);
    }
    state.counters["allocs_per_raise"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_EventRaiseFourHandlers);

void BM_EventAddRemoveMemberHandler(benchmark::State& state) {
    Engine::Event<int> event;
    Counter counters[2];
    event.Add(&counters[0], &Counter::Add); // the list itself is made once
    uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        event.Add(&counters[1], &Counter::Add);
        event.Remove(&counters[1], &Counter::Add);
    }
    benchmark::DoNotOptimize(event.ListenerCount());
    state.counters["allocs_per_add_remove"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_EventAddRemoveMemberHandler);

// A handler that enables an object listening to the same event, as a hit enabling a pooled text does.
struct Enabler : Engine::Object {
    Engine::Event<int>* event = nullptr;
    Counter* listener = nullptr;
    void Toggle(int) {
        if (event->Contains(listener, &Counter::Add)) {
            event->Remove(listener, &Counter::Add);
        } else {
            event->Add(listener, &Counter::Add);
        }
    }
};

void BM_EventSubscribeDuringRaise(benchmark::State& state) {
    Engine::Event<int> event;
    Counter listener;
    Enabler enabler;
    enabler.event = &event;
    enabler.listener = &listener;
    event.Add(&enabler, &Enabler::Toggle);
    for (int warm = 0; warm < 4; ++warm) {
        event.Raise(1);
    }
    uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        event.Raise(1);
    }
    benchmark::DoNotOptimize(listener.total);
    state.counters["allocs_per_raise"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_EventSubscribeDuringRaise);

void BM_RefResolve(benchmark::State& state) {
    Counter counter;
    Engine::Ref<Counter> ref(&counter);
    uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ref.Get());
    }
    state.counters["allocs_per_resolve"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_RefResolve);

} // namespace

BENCHMARK_MAIN();
