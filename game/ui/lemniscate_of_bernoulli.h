#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace Ui::Components {

// A gesture hint: the finger marker traces a horizontal figure-eight of half-width lineScaleX, one loop
// every 2π / frequency seconds of scaled game time.
class LemniscateOfBernoulli : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> finger;
    float lineScaleX = 2.0f;
    float lineScaleY = 2.0f;
    float frequency = 1.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnUpdate() override;
};

} // namespace Ui::Components
