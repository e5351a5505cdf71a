/*
 * Checks two camera tuning tools: a slider panel that edits a virtual camera's shoulder offset,
 * and an orbit camera turned by the pointer. The panel tests switch the panel node on and off and
 * compare the sliders, labels and offset. The orbit test feeds scripted axis values through the
 * shared input, runs frames and reads back the angles and the node's placement. The panel's fields
 * must be filled in before it is first switched on, and the shared input must be restored after
 * use.
 */
#include "math_print.h"
#include "test_scene.h"

#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/camera/tuning/camera_setup.h"
#include "game/camera/tuning/third_person_camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Vec3;
using Internal::Cam::Scripts::CameraSetup;
using Internal::Cam::Scripts::ThirdPersonCamera;
using TestSupport::Near;

class CameraSetupTest : public TestSupport::SceneTest {
protected:
    CameraSetupTest() {
        _raceCamera = GetScene().CreateNode("GameplayCamera")->AddComponent<Engine::VirtualCamera>();
        _raceCamera->ThirdPersonFollow().shoulderOffset = {1.2f, 0.75f, 1.0f};
        _panel = GetScene().CreateNode("CameraSetup");
        // The node is switched off before the component is added, so the setup is first enabled by
        // a test, when its camera, bounds, sliders and labels are all assigned.
        _panel->SetActive(false);
        _setup = _panel->AddComponent<CameraSetup>();
        _setup->camera = _raceCamera;
        _setup->yBounds = {0, 3};
        _setup->zBounds = {-2, 2};
        for (const char* axis : {"X", "Y", "Z"}) {
            Engine::Node* row = GetScene().CreateNode(axis, _panel);
            row->AddComponent<Engine::RectTransform>();
            _sliders.push_back(row->AddComponent<Engine::Slider>());
            _labels.push_back(row->AddComponent<Engine::Text>());
        }
        _setup->xSlider = _sliders[0];
        _setup->ySlider = _sliders[1];
        _setup->zSlider = _sliders[2];
        _setup->xValue = _labels[0];
        _setup->yValue = _labels[1];
        _setup->zValue = _labels[2];
    }
    Vec3 Offset() const { return _raceCamera->ThirdPersonFollow().shoulderOffset; }

    Engine::VirtualCamera* _raceCamera;
    Engine::Node* _panel;
    CameraSetup* _setup;
    std::vector<Engine::Slider*> _sliders;
    std::vector<Engine::Text*> _labels;
};

TEST_F(CameraSetupTest, EnablingShowsTheCurrentOffsetOnTheSliders) {
    _panel->SetActive(true);
    // Sliders hold the place within the bounds from 0 to 1: y is 0.75 / 3 = 0.25, and z is (1 + 2)
    // / 4 = 0.75.
    EXPECT_FLOAT_EQ(_sliders[1]->Value(), 0.25f);
    EXPECT_FLOAT_EQ(_sliders[2]->Value(), 0.75f);
    EXPECT_EQ(_labels[1]->GetText(), "0.75");
    EXPECT_EQ(_labels[2]->GetText(), "1");
    EXPECT_TRUE(Near(Offset(), {1.2f, 0.75f, 1.0f}));
}

TEST_F(CameraSetupTest, SlidersWriteTheOffsetInHundredths) {
    struct Case {
        int slider;
        float value;
        Vec3 offset;
        const char* label;
    };
    _panel->SetActive(true);
    // The cases build on each other, so their order matters: the z cases expect the y of 0.37 left
    // by the case before. 0.123456 * 3 = 0.370368 is kept as 0.37, and 0.33 * 4 - 2 gives -0.68.
    for (const Case& c :
         {Case{1, 0.5f, {1.2f, 1.5f, 1.0f}, "1.5"}, Case{1, 0.123456f, {1.2f, 0.37f, 1.0f}, "0.37"},
          Case{2, 0.0f, {1.2f, 0.37f, -2.0f}, "-2"}, Case{2, 0.33f, {1.2f, 0.37f, -0.68f}, "-0.68"},
          // X is shown but not tuned.
          Case{0, 0.9f, {1.2f, 0.37f, -0.68f}, ""}}) {
        _sliders[c.slider]->SetValue(c.value);
        EXPECT_TRUE(Near(Offset(), c.offset, 1e-6f)) << c.slider << " at " << c.value;
        EXPECT_EQ(_labels[c.slider]->GetText(), c.label);
    }
}

TEST_F(CameraSetupTest, DisablingClearsTheSliders) {
    _panel->SetActive(true);
    _panel->SetActive(false);
    // With a listener still attached this would set y to its upper bound of 3, so an unchanged
    // 0.75 shows that the slider is cut off.
    _sliders[1]->SetValue(1.0f);
    EXPECT_FLOAT_EQ(Offset().y, 0.75f);
    EXPECT_FALSE(_sliders[1]->OnValueChanged.HasListeners());
}

class ThirdPersonCameraTest : public TestSupport::SceneTest {
protected:
    ThirdPersonCameraTest() {
        GetScene().Service<Engine::InputSystem>();
        // _input is ready here although it is declared further down, because member initialisers
        // run before the constructor's body.
        Engine::Input::SetSource(_input);
    }
    // The source, the input state and the cursor lock are shared by the whole program, so each is
    // cleared to keep this test's pointer values and lock out of later ones.
    ~ThirdPersonCameraTest() override {
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
        Engine::Input::SetCursorLocked(false);
    }
    std::shared_ptr<Engine::ScriptedInput> _input = std::make_shared<Engine::ScriptedInput>();
};

TEST_F(ThirdPersonCameraTest, PointerTurnsTheCameraAroundItsTargetWithPitchHeldInBounds) {
    Engine::Node* target = GetScene().CreateNode("Target");
    target->SetPosition({0, 1, 0});
    auto* orbit = GetScene().CreateNode("Orbit")->AddComponent<ThirdPersonCamera>();
    orbit->target = target;
    orbit->lockCursor = true;
    orbit->dstFromTarget = 4.0f;
    _input->SetAxis("Mouse X", 1.0f).SetAxis("Mouse Y", -3.0f); // yaw +10, pitch +30 each frame
    // Five frames give a yaw of 5 * 10 = 50. The pitch would reach 150 and is held at 85.
    Frames(5);
    EXPECT_TRUE(Engine::Input::CursorLocked());
    EXPECT_FLOAT_EQ(orbit->Yaw(), 50.0f);
    EXPECT_FLOAT_EQ(orbit->Pitch(), 85.0f) << "clamped to the top of pitchMinMax";
    _input->SetAxis("Mouse X", 0.0f).SetAxis("Mouse Y", 0.0f);
    // Zero axes keep yaw and pitch where they are, and the 100 frames give the node's rotation
    // time to reach them.
    Frames(100);
    const Engine::Node& node = orbit->GetNode();
    EXPECT_TRUE(TestSupport::SameRotation(node.Rotation(), Engine::Quat::Euler(85, 50, 0), 0.05f));
    // The camera sits 4 behind the target along its own view direction, so the target stays in the
    // centre of the view.
    EXPECT_TRUE(Near(node.Position(), target->Position() - node.Forward() * 4.0f));
    EXPECT_NEAR(Vec3::Distance(node.Position(), target->Position()), 4.0f, 1e-4f);
}

} // namespace
