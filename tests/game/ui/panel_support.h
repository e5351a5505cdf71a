#pragma once
// Small scenes for the panel and control tests: animator graphs of known lengths and a component whose
// designer-bound operations count their calls.

#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_loader.h"
#include "engine/content/call_list.h"
#include "engine/scene/component.h"
#include "engine/scene/component_operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace PanelTest {

// The control's four poses, each 0.4 s, and the fade as one 1 s state.
constexpr const char* kButtonGraph = R"({"parameters": [{"name": "IsPressed", "type": "bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "Up", "states": [
    {"name": "Up", "length": 0.4}, {"name": "Down", "length": 0.4},
    {"name": "Show", "length": 0.4}, {"name": "Hide", "length": 0.4}]}]})";
constexpr const char* kFadeGraph = R"({"layers": [{"name": "Base Layer", "defaultState": "FadeInOut",
  "states": [{"name": "FadeInOut", "length": 1.0}]}]})";

inline std::shared_ptr<const Engine::AnimatorGraph> Graph(std::string_view text) {
    Engine::AnimatorGraphLoadResult loaded = Engine::AnimatorGraphLoader().Parse(text, "graphs/test.json");
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded.graph;
}

// Counts the calls a control's handler lists make to it.
class CallCounter : public Engine::Component {
public:
    int downs = 0;
    int ups = 0;
    void Down() { ++downs; }
    void Up() { ++ups; }

    static void RegisterOperations() {
        Engine::ComponentOperations::Register<CallCounter>("Down", &CallCounter::Down);
        Engine::ComponentOperations::Register<CallCounter>("Up", &CallCounter::Up);
    }
    static Engine::CallList Calls(CallCounter& counter, const char* operation) {
        Engine::CallList list;
        list.calls.push_back({&counter, operation, {}});
        return list;
    }
};

} // namespace PanelTest
