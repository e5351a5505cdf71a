/*
 * Checks that a slider clamps and rounds its value, reports real changes, and moves its fill and
 * handle to match. The fixture puts a slider in the scene and records the notified values in a
 * list, so a test can compare both how often and with what the slider notified.
 */
#include "camera_ui_test.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

#include <limits>
#include <vector>

namespace {

using Engine::Slider;

class SliderTest : public TestSupport::CameraUiTest {
protected:
    SliderTest() {
        slider = GetScene().CreateNode("Slider")->AddComponent<Slider>();
        slider->OnValueChanged.Add(this, [this](float value) { changes.push_back(value); });
    }

    // Stays owned by its node in the scene; the fixture only keeps the pointer.
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, SettingADifferentValueNotifiesOnceWithTheClampedValue) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(3.0f);
    slider->SetValue(2.0f); // clamps to 1 again: no change
    slider->SetValue(-1.0f);
    // NaN is unequal even to itself, so a plain comparison would take it for a change. It must
    // leave the value at 0 and add no entry.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(slider->Value(), 0.0f);

    slider->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(slider->Value(), 0.75f);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SliderTest, BoundsWholeNumbersAndNormalizedValue) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    // In the range 0 to 10, 3.6 rounds to 4, which is 0.4 of the way.
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->Value(), 4.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);
    slider->SetNormalizedValue(0.25f);
    EXPECT_EQ(slider->Value(), 2.0f) << "2.5 rounds to the even neighbour";

    slider->SetMinValue(5.0f);
    EXPECT_EQ(slider->Value(), 5.0f) << "new bounds clamp the value and notify";
    // The list starts at 4, so raising the maximum and turning on whole numbers did not notify
    // while the value stayed 0.
    EXPECT_EQ(changes, (std::vector<float>{4.0f, 2.0f, 5.0f}));

    // Minimum and maximum are now both 10, so the usual division by their difference would be by
    // zero; the result must be 0.
    slider->SetMinValue(10.0f);
    EXPECT_EQ(slider->NormalizedValue(), 0.0f) << "empty range";
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Engine::Node& node = slider->GetNode();
    Engine::RectTransform& fill = Engine::RectTransform::Of(*GetScene().CreateNode("Fill", &node));
    Engine::RectTransform& handle = Engine::RectTransform::Of(*GetScene().CreateNode("Handle", &node));
    slider->SetFillRect(&fill);
    slider->SetHandleRect(&handle);
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(handle.AnchorMax().x, 0.3f);

    // Now the y anchors count, measured from the top: 0.3 puts the handle at 1 - 0.3 = 0.7 and the
    // fill from there up to 1.
    slider->SetDirection(Engine::SliderDirection::TopToBottom);
    EXPECT_FLOAT_EQ(fill.AnchorMin().y, 0.7f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().y, 1.0f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().y, 0.7f);
}

} // namespace
