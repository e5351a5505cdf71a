// This file replaces the program's operator new to count allocations (only one file may).
#include "allocation_counter.h"
#include "flow_test_states.h"
#include "test_scene.h"

namespace {

using States::GameStatesManager;
using States::State;

TEST(StateDispatch, TickCallsAllocateNothing) {
    Engine::Scene scene;
    Engine::Node* node = scene.CreateNode("Flow");
    auto* manager = node->AddComponent<GameStatesManager>();
    auto* menu = node->AddComponent<FlowTest::RecordingState>(State::Menu, "menu");
    manager->Initialize();
    scene.Tick(0.02f); // start: Menu is pushed
    ASSERT_EQ(manager->TopState(), menu);
    const int ticksBefore = menu->ticks;

    const long before = TestSupport::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        manager->OnFixedUpdate();
        manager->OnUpdate();
        manager->OnLateUpdate();
    }
    const long allocations = TestSupport::AllocationCount() - before;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(menu->ticks - ticksBefore, 100);
    EXPECT_EQ(menu->lateTicks, 101);
}

} // namespace
