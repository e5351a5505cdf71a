#pragma once
// Shared pieces of the animation tests: a behaviour that records its hooks, a registry that knows it,
// and a scene fixture that makes animators from inline graph files.

#include "engine/animation/animator.h"
#include "engine/animation/animator_behaviour_registry.h"
#include "engine/animation/animator_graph_loader.h"
#include "engine/content/field_visitor.h"
#include "engine/core/name_hash.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace AnimationTest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records "<label>:enter", "<label>:update", "<label>:exit". Its label is a designer field.
struct Recorder : Engine::StateMachineBehaviour {
    std::string label;
    Engine::AnimatorStateInfo lastInfo;
    int lastLayer = -1;

    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo& info, int layer) override {
        Record("enter", info, layer);
    }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& info, int layer) override {
        Record("update", info, layer);
    }
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo& info, int layer) override {
        Record("exit", info, layer);
    }
    // Animators copy the designer fields the graph read, so they are declared like any others.
    void Reflect(Engine::FieldVisitor& visitor) override { visitor.Field("label", label); }
    void Record(const char* hook, const Engine::AnimatorStateInfo& info, int layer) {
        Calls().push_back(label + ":" + hook);
        lastInfo = info;
        lastLayer = layer;
    }
};

// A behaviour without designer fields.
struct Plain : Engine::StateMachineBehaviour {};

// Reads Recorder's "label"; everything else goes through the default (no fields) reader.
inline bool ReadTestFields(Engine::StateMachineBehaviour& behaviour, const nlohmann::json& fields,
                           std::string& error) {
    auto* recorder = dynamic_cast<Recorder*>(&behaviour);
    if (!recorder) {
        return Engine::AnimatorBehaviourRegistry::ReadNoFields(behaviour, fields, error);
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() != "label") {
            error = "/" + it.key() + ": unknown field \"" + it.key() + "\"";
            return false;
        }
        if (!it->is_string()) {
            error = "/label: expected a string";
            return false;
        }
        recorder->label = it->get<std::string>();
    }
    return true;
}

inline Engine::AnimatorBehaviourRegistry& Registry() {
    static Engine::AnimatorBehaviourRegistry registry = [] {
        Engine::AnimatorBehaviourRegistry made;
        made.Register<Recorder>("Recorder");
        made.Register<Plain>("Plain");
        made.SetFieldReader(&ReadTestFields);
        return made;
    }();
    return registry;
}

inline std::shared_ptr<const Engine::AnimatorGraph>
LoadGraph(std::string_view json, std::string_view fileName = "graphs/test.json") {
    Engine::AnimatorGraphLoadResult result = Engine::AnimatorGraphLoader(Registry()).Parse(json, fileName);
    EXPECT_TRUE(result) << result.error;
    return result.graph;
}

// A recorder placement for a state's "behaviours" list.
inline std::string RecorderOn(std::string_view label) {
    return R"({"type": "Recorder", "fields": {"label": ")" + std::string(label) + R"("}})";
}

class AnimatorTest : public TestSupport::SceneTest {
protected:
    AnimatorTest() { Calls().clear(); }

    Engine::Animator* MakeAnimator(std::string_view json, std::string name = "Racer") {
        Engine::Node* node = GetScene().CreateNode(std::move(name));
        return node->AddComponent<Engine::Animator>(LoadGraph(json));
    }
    // Frames of the scene, returning the hooks recorded during them.
    std::vector<std::string> FrameCalls(int count = 1, float frameLength = 0.02f) {
        Calls().clear();
        Frames(count, frameLength);
        return Calls();
    }
    static std::string StateName(const Engine::Animator& animator, const Engine::AnimatorStateInfo& info) {
        for (const Engine::AnimatorState& state : animator.Graph()->States()) {
            if (state.fullPathHash == info.fullPathHash) {
                return state.fullPath;
            }
        }
        return info.IsValid() ? "?" : "";
    }
    static std::string Current(const Engine::Animator& animator, int layer = 0) {
        return StateName(animator, animator.GetCurrentAnimatorStateInfo(layer));
    }
    static std::string Next(const Engine::Animator& animator, int layer = 0) {
        return StateName(animator, animator.GetNextAnimatorStateInfo(layer));
    }
};

using CallList = std::vector<std::string>;

} // namespace AnimationTest
