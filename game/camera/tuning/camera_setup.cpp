/*
 * Connects sliders to a virtual camera's shoulder offset for live adjustment. Enabling attaches
 * the handlers and sets the Y and Z sliders from the camera; after that, a slider change is mapped
 * into its bounds, rounded, shown in a label and written to the camera. Disabling detaches the
 * handlers.
 */
#include "game/camera/tuning/camera_setup.h"

#include "engine/camera/virtual_camera.h"
#include "engine/content/field_visitor.h"
#include "engine/ui/rect_transform.h" // slider.h uses it without including it
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/utilities/range.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Internal::Cam::Scripts {

namespace {
// Hundredths, ties to the even neighbour.
float Quantise(float value) {
    // 0.125 becomes 12.5, then 12, and gives 0.12, while 0.375 gives 0.38.
    return std::nearbyint(value * 100.0f) / 100.0f;
}

// The shortest text that reads back as the same float.
std::string Print(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer.data(), result.ptr);
}

void Show(const Engine::Ref<Engine::Text>& label, float value) {
    if (Engine::Text* text = label.Get()) {
        text->SetText(Print(value));
    }
}
} // namespace

void CameraSetup::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("camera", camera);
    visitor.Field("yBounds", yBounds);
    visitor.Field("zBounds", zBounds);
    visitor.Field("xValue", xValue);
    visitor.Field("yValue", yValue);
    visitor.Field("zValue", zValue);
    visitor.Field("xSlider", xSlider);
    visitor.Field("ySlider", ySlider);
    visitor.Field("zSlider", zSlider);
}

void CameraSetup::OnEnable() {
    if (Engine::Slider* slider = xSlider.Get()) {
        // Handlers are attached before the sliders are set, so a change reported by SetValue below
        // also reaches the label and the camera.
        slider->OnValueChanged.Add(this, &CameraSetup::UpdateX);
    }
    if (Engine::Slider* slider = ySlider.Get()) {
        slider->OnValueChanged.Add(this, &CameraSetup::UpdateY);
    }
    if (Engine::Slider* slider = zSlider.Get()) {
        slider->OnValueChanged.Add(this, &CameraSetup::UpdateZ);
    }
    Engine::VirtualCamera* raceCamera = camera.Get();
    if (!raceCamera) {
        return;
    }
    // A copy, so a handler that writes to the camera while the sliders are being set cannot alter
    // the values still to be used.
    const Engine::Vec3 offset = raceCamera->ThirdPersonFollow().shoulderOffset;
    if (Engine::Slider* slider = ySlider.Get()) {
        // Turns the offset into a fraction of the bounds: 2 within 1 to 3 gives 0.5.
        slider->SetValue(Others::Range::InverseLerp(yBounds, offset.y));
    }
    if (Engine::Slider* slider = zSlider.Get()) {
        slider->SetValue(Others::Range::InverseLerp(zBounds, offset.z));
    }
}

void CameraSetup::OnDisable() {
    for (const Engine::Ref<Engine::Slider>* slider : {&xSlider, &ySlider, &zSlider}) {
        if (Engine::Slider* present = slider->Get()) {
            // Removes every listener on the slider, not just this object's. Without it, enabling
            // again would attach the handlers a second time.
            present->OnValueChanged.Clear();
        }
    }
}

void CameraSetup::UpdateX(float /*value*/) {}

void CameraSetup::UpdateY(float value) {
    // The slider value is a fraction: 0.333 within bounds 0 to 2 gives 0.666, rounded to 0.67.
    const float v = Quantise(Others::Range::Lerp(yBounds, value));
    Show(yValue, v);
    if (Engine::VirtualCamera* raceCamera = camera.Get()) {
        raceCamera->ThirdPersonFollow().shoulderOffset.y = v;
    }
}

void CameraSetup::UpdateZ(float value) {
    const float v = Quantise(Others::Range::Lerp(zBounds, value));
    Show(zValue, v);
    // The label is updated even without a camera; only this write is skipped.
    if (Engine::VirtualCamera* raceCamera = camera.Get()) {
        raceCamera->ThirdPersonFollow().shoulderOffset.z = v;
    }
}

} // namespace Internal::Cam::Scripts
