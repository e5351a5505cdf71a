#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/utilities/float_range.h"

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Ui::Components {

// The marker riding along a progress bar: only its anchored x changes.
class ProgressPartMove : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> part;
    // The marker's anchored x at progress 0 and at progress 1.
    Others::FloatRange widthAnchoredMoveRange;

    // To the place of progress `percent` (clamped to 0..1) within the range.
    void Move(float percent);
    void MovePosition(float x);
    // To the place of progress 0.
    void Reset();

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Ui::Components
