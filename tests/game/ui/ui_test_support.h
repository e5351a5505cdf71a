#pragma once
// The animated-text tests' scene: the pool scene, a one-state animator graph and a main camera.

#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_loader.h"
#include "engine/camera/camera.h"
#include "engine/ui/text.h"
#include "game/pool/pool_test_support.h"
#include "game/ui/animated_text_types.h"

#include <memory>
#include <string>

namespace UiTest {

// The state a text or counter plays once: half a second.
constexpr const char* kPopGraph = R"({"layers": [{"name": "Base", "states": [
    {"name": "Pop", "length": 0.5},
    {"name": "UpdateValue", "length": 0.25}]}]})";

class UiScene : public PoolTest::PoolScene {
protected:
    UiScene() {
        Ui::RegisterAnimatedTextTypes(Engine::TypeRegistry::Shared());
        Engine::AnimatorGraphLoadResult loaded =
            Engine::AnimatorGraphLoader().Parse(kPopGraph, "graphs/pop.json");
        EXPECT_TRUE(loaded) << loaded.error;
        graph = loaded.graph;

        Engine::Node* cameraNode = GetScene().CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->SetPosition({0, 5, -10});
        camera = cameraNode->AddComponent<Engine::Camera>();
    }

    std::shared_ptr<const Engine::AnimatorGraph> graph;
    Engine::Camera* camera;
};

} // namespace UiTest
