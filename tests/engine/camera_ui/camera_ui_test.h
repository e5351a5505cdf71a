#pragma once

#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "math_print.h"
#include "test_scene.h"

#include <memory>

namespace TestSupport {

inline ::testing::AssertionResult Near2(Engine::Vec2 actual, Engine::Vec2 expected, float tolerance = 1e-3f) {
    if (Engine::Vec2::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

// A scene with a known screen size and a scripted input source; both are global, so they are put back
// after each test.
class CameraUiTest : public SceneTest {
protected:
    CameraUiTest() {
        Engine::Screen::SetSize(1000, 500);
        Engine::Input::ResetState();
        Engine::Input::SetSource(script);
        GetScene().Service<Engine::InputSystem>();
    }
    ~CameraUiTest() override {
        _scene.reset();
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    std::shared_ptr<Engine::ScriptedInput> script = std::make_shared<Engine::ScriptedInput>();
};

} // namespace TestSupport
