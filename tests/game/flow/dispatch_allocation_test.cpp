// The counts come from the counting operator new this program links (engine_heap_counter).
#include "engine/core/heap_allocations.h"
#include "flow_test_states.h"
#include "test_scene.h"

#include <memory>
#include <new>

namespace {

using States::GameStatesManager;
using States::State;

// The zero below means something only if the counter sees allocations: every form of operator new counts.
TEST(StateDispatch, CounterSeesEveryFormOfNew) {
    static std::unique_ptr<int> kept; // kept past the test, so no allocation can be left out
    static std::unique_ptr<int[]> keptArray;
    static int* keptNothrow = nullptr;
    const uint64_t before = Engine::HeapAllocations();
    kept = std::make_unique<int>(7);
    keptArray = std::make_unique<int[]>(16);
    keptNothrow = new (std::nothrow) int(3);
    EXPECT_EQ(Engine::HeapAllocations() - before, 3u);
    kept.reset();
    keptArray.reset();
    delete keptNothrow;
    keptNothrow = nullptr;
}

TEST(StateDispatch, TickCallsAllocateNothing) {
    Engine::Scene scene;
    Engine::Node* node = scene.CreateNode("Flow");
    auto* manager = node->AddComponent<GameStatesManager>();
    auto* menu = node->AddComponent<FlowTest::RecordingState>(State::Menu, "menu");
    manager->Initialize();
    scene.Tick(0.02f); // start: Menu is pushed
    ASSERT_EQ(manager->TopState(), menu);
    const int ticksBefore = menu->ticks;

    const uint64_t before = Engine::HeapAllocations();
    for (int i = 0; i < 100; ++i) {
        manager->OnFixedUpdate();
        manager->OnUpdate();
        manager->OnLateUpdate();
    }
    const uint64_t allocations = Engine::HeapAllocations() - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(menu->ticks - ticksBefore, 100);
    EXPECT_EQ(menu->lateTicks, 101);
}

} // namespace
