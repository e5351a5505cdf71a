#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/utilities/float_range.h"

namespace Engine {
class Slider;
class Text;
class VirtualCamera;
} // namespace Engine

namespace Internal::Cam::Scripts {

// A tuning panel for the race camera's shoulder offset: the Y and Z sliders pick a value inside their
// bounds (to hundredths), show it and write it to the camera. The X slider is shown but changes nothing.
class CameraSetup : public Engine::Component {
public:
    Engine::Ref<Engine::VirtualCamera> camera;
    Others::FloatRange yBounds{0.0f, 3.0f};
    Others::FloatRange zBounds{-2.0f, 2.0f};
    Engine::Ref<Engine::Text> xValue;
    Engine::Ref<Engine::Text> yValue;
    Engine::Ref<Engine::Text> zValue;
    Engine::Ref<Engine::Slider> xSlider;
    Engine::Ref<Engine::Slider> ySlider;
    Engine::Ref<Engine::Slider> zSlider;

    // Slider handlers: value runs 0..1.
    void UpdateX(float value);
    void UpdateY(float value);
    void UpdateZ(float value);

    void Reflect(Engine::FieldVisitor& visitor) override;
    // Subscribes to the sliders and moves the Y and Z sliders to the camera's current offset.
    void OnEnable() override;
    // Clears every listener of the three sliders.
    void OnDisable() override;
};

} // namespace Internal::Cam::Scripts
