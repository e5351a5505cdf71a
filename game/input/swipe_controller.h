#pragma once

#include "engine/core/event.h"
#include "engine/core/vector2.h"
#include "engine/scene/component.h"

namespace Controllers {

// Reports four-way swipes on release, class-wide: (1, 0), (-1, 0), (0, 1) or (0, -1). A stroke of
// minDistance pixels or less is no swipe; a diagonal of equal parts counts as vertical.
class SwipeController : public Engine::Component {
public:
    static inline Engine::Event<Engine::Vec2Int> Swiped;

    float minDistance = 0.1f;

    // The direction a stroke counts as.
    static Engine::Vec2Int Direction(Engine::Vec2 delta);

    void OnUpdate() override;

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Vec2 _startPosition;
};

} // namespace Controllers
