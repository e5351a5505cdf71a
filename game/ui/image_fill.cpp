/*
 * A coroutine that sets the health layer once, then moves the damage layer one step a frame until
 * it reaches the same clamped target.
 */
#include "game/ui/image_fill.h"

#include "engine/core/mathf.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace Ui::Components {

Engine::Routine DrainFill(Engine::Ref<Engine::Image> healthImage, Engine::Ref<Engine::Image> damageImage,
                          float target, float speed) {
    // An image holds 0..1, so a target outside would never be reached.
    target = target >= 0.0f ? std::min(target, 1.0f) : 0.0f;
    if (Engine::Image* health = healthImage.Get()) {
        health->SetFillAmount(target);
    }
    // The image is fetched again after each wait, since it may be destroyed between frames.
    for (Engine::Image* damage = damageImage.Get(); damage && damage->FillAmount() != target;
         damage = damageImage.Get()) {
        damage->SetFillAmount(
            Engine::Mathf::MoveTowards(damage->FillAmount(), target, speed * Engine::Time::DeltaTime()));
        // Ends in the frame of arrival instead of waiting for another.
        if (damage->FillAmount() == target) {
            break;
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Ui::Components
