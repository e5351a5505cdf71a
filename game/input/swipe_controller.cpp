/*
 * Remembers where the primary pointer went down and, on its release, compares that point with the
 * end point. Only these two points matter, so a stroke that returns to its start is no swipe
 * whatever path it took.
 */
#include "game/input/swipe_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/input/input.h"

#include <cmath>

namespace Controllers {

namespace {
constexpr int PrimaryPointer = 0;

Engine::Vec2 Pointer() {
    const Engine::Vec3 position = Engine::Input::MousePosition();
    return {position.x, position.y};
}
} // namespace

Engine::Vec2Int SwipeController::Direction(Engine::Vec2 delta) {
    // The longer axis wins: (30, -40) fails this test and gives (0, -1). A zero delta would also
    // give (0, -1), but OnUpdate filters it out with its strict distance test.
    if (std::abs(delta.y) < std::abs(delta.x)) {
        return delta.x > 0.0f ? Engine::Vec2Int{1, 0} : Engine::Vec2Int{-1, 0};
    }
    return delta.y > 0.0f ? Engine::Vec2Int{0, 1} : Engine::Vec2Int{0, -1};
}

void SwipeController::OnUpdate() {
    if (Engine::Input::GetMouseButtonDown(PrimaryPointer)) {
        _startPosition = Pointer();
    } else if (Engine::Input::GetMouseButtonUp(PrimaryPointer)) {
        const Engine::Vec2 end = Pointer();
        const Engine::Vec2 delta{end.x - _startPosition.x, end.y - _startPosition.y};
        if (std::sqrt(delta.x * delta.x + delta.y * delta.y) > minDistance && Swiped.HasListeners()) {
            Swiped.Raise(Direction(delta));
        }
    }
}

void SwipeController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("minDistance", minDistance).Min(0.0f);
}

} // namespace Controllers
