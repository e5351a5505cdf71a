/*
 * Forwards show and hide requests straight to one referenced effect, without going through the
 * pool. The reference is resolved on every call, so an effect that is gone is passed over
 * silently.
 */
#include "game/effects/effects_controller.h"

#include "engine/content/field_visitor.h"
#include "game/pool/pool_effect.h"

namespace Gameplay::Feedbacks {

void EffectsController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("effect", effect);
}

void EffectsController::ShowEffect() {
    if (Pool::PoolEffect* present = effect.Get()) {
        present->Show();
    }
}

void EffectsController::HideEffect() {
    if (Pool::PoolEffect* present = effect.Get()) {
        present->Hide();
    }
}

} // namespace Gameplay::Feedbacks
