#pragma once

#include "test_scene.h"

#include "engine/scene/node.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace TweenTests {

// A scene with its tween manager, driven at a frame length that is exact in binary (1/8 s) unless a
// test says otherwise, so times on the timeline land exactly on frames.
class TweenTest : public TestSupport::SceneTest {
protected:
    static constexpr float Step = 0.125f;

    Engine::TweenManager& Tweens() { return GetScene().Service<Engine::TweenManager>(); }
    Engine::Node* MakeNode(const char* name = "n", Engine::Node* parent = nullptr) {
        return GetScene().CreateNode(name, parent);
    }
    // Runs frames of Step until t seconds have passed.
    void Seconds(float t) { Frames(static_cast<int>(t / Step + 0.5f), Step); }
};

} // namespace TweenTests
