/*
 * Builds one two-layer graph from JSON and asks which states can be reached from a given state
 * when only some parameters may fire. Each table row supplies a rule over parameter indices, a
 * starting state and the expected flag for each state. States are numbered through the layers in
 * order, so Base holds 0 to 4 and Arms 5 and 6. The checks after the table cover the yes-or-no
 * question and the turning of a state index into a JSON path.
 */
#include "animator_test_support.h"

#include "engine/animation/animator_graph_reach.h"

namespace {

using namespace AnimationTest;

// Idle -Go-> Walk -(exit time)-> Swing; Swing -Stop-> Idle; any state -Halt-> Rest; Spare on its own.
constexpr const char* kGraph = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Stop", "type": "bool"},
                 {"name": "Halt", "type": "trigger"}],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
       {"name": "Walk", "transitions": [{"to": "Swing", "exitTime": 1}]},
       {"name": "Swing", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Stop", "mode": "If"}]}]},
       {"name": "Rest"},
       {"name": "Spare"}
     ],
     "anyStateTransitions": [{"to": "Rest", "conditions": [{"parameter": "Halt", "mode": "If"}]}]},
    {"name": "Arms", "states": [{"name": "Down"}, {"name": "Up"}]}
  ]
})";

TEST(AnimatorGraphReach, FollowsOnlyTransitionsWhoseParametersTheRuleAllows) {
    const auto graph = LoadGraph(kGraph);
    ASSERT_TRUE(graph);
    // The rules below receive parameter indices, so the names are looked up once here and captured
    // by reference.
    const int go = graph->FindParameter(Engine::HashName("Go"));
    const int halt = graph->FindParameter(Engine::HashName("Halt"));
    const struct {
        const char* name;
        std::function<bool(int)> usable;
        int from;
        std::vector<bool> reached; // Idle, Walk, Swing, Rest, Spare, Down, Up
    } cases[] = {
        {"every parameter", [](int) { return true; }, 0, {true, true, true, true, false, false, false}},
        {"no parameter: the entry alone",
         [](int) { return false; },
         0,
         {true, false, false, false, false, false, false}},
        {"exit times always count",
         [](int) { return false; },
         1,
         {false, true, true, false, false, false, false}},
        {"an any-state way out of every state",
         [&](int p) { return p == halt; },
         2,
         {false, false, true, true, false, false, false}},
        {"the swing loop without the stop",
         [&](int p) { return p == go; },
         0,
         {true, true, true, false, false, false, false}},
        {"another layer's states stay apart",
         [](int) { return true; },
         5,
         {false, false, false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        // Walk to Swing has no condition, so it is open even when the rule refuses everything;
        // Swing to Idle then stays shut for want of Stop.
        const Engine::AnimatorGraphReach reach(*graph, c.usable);
        EXPECT_EQ(reach.From(c.from), c.reached) << c.name;
    }
    const Engine::AnimatorGraphReach all(*graph, [](int) { return true; });
    EXPECT_TRUE(all.Leads(3, [](int state) { return state == 3; })) << "a state reaches itself";
    EXPECT_FALSE(all.Leads(3, [](int state) { return state == 0; })) << "Rest has no way back";
    EXPECT_EQ(Engine::AnimatorGraphReach::Pointer(*graph, 2), "/layers/0/states/2");
    // Index 6 is past the five states of Base, so it becomes state 6 - 5 = 1 of layer 1.
    EXPECT_EQ(Engine::AnimatorGraphReach::Pointer(*graph, 6), "/layers/1/states/1");
}

} // namespace
