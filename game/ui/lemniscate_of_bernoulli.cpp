/*
 * Places the finger each frame on a figure-eight computed from game time alone, in local
 * coordinates; no position is carried over between frames.
 */
#include "game/ui/lemniscate_of_bernoulli.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

#include <cmath>

namespace Ui::Components {

void LemniscateOfBernoulli::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("finger", finger);
    visitor.Field("lineScaleX", lineScaleX);
    visitor.Field("lineScaleY", lineScaleY);
    visitor.Field("frequency", frequency);
}

void LemniscateOfBernoulli::OnUpdate() {
    Engine::RectTransform* marker = finger.Get();
    if (!marker) {
        return;
    }
    const float theta = static_cast<float>(Engine::Time::GameTime()) * frequency;
    // 3 − cos 2θ lies in [2, 4], so k never divides by zero.
    const float k = 2.0f / (3.0f - std::cos(2.0f * theta));
    // Theta 0 gives k = 1 and the right end (lineScaleX, 0); theta π/2 gives k = 0.5 and the
    // crossing at the origin.
    marker->GetNode().SetLocalPosition(
        {k * std::cos(theta) * lineScaleX, k * std::sin(2.0f * theta) * 0.5f * lineScaleY, 0.0f});
}

} // namespace Ui::Components
