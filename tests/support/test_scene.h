#pragma once

#include "engine/core/random.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// A scene driven at a fixed frame length (default: exactly one physics step per frame) with the shared
// random source seeded, so every test run is the same.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() { Engine::Random::Shared().Seed(12345); }

    Engine::Scene& GetScene() { return *_scene; }
    void Frames(int count, float frameLength = 0.02f) {
        for (int i = 0; i < count; ++i) {
            _scene->Tick(frameLength);
        }
    }
    void Frame(float frameLength = 0.02f) { _scene->Tick(frameLength); }
    // Recreates the scene (tears the current one down first).
    void ResetScene() {
        _scene.reset();
        _scene = std::make_unique<Engine::Scene>();
    }

    std::unique_ptr<Engine::Scene> _scene = std::make_unique<Engine::Scene>();
};

} // namespace TestSupport
