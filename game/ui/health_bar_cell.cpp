/*
 * Switches one health cell between hidden (node inactive), shown but blank (images disabled) and
 * drawn, and supplies the routines that drain it. Hiding and blanking are separate switches: Show
 * does not enable the images, so a caller follows it with Activate or Deactivate.
 */
#include "game/ui/health_bar_cell.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/ui/image_fill.h"

namespace Ui::Components {

void HealthBarCell::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("fillSpeed", fillSpeed).Min(0.0f);
    visitor.Field("healthImage", healthImage);
    visitor.Field("damageImage", damageImage);
}

bool HealthBarCell::Active() const {
    return GetNode().ActiveInHierarchy();
}

void HealthBarCell::Show() {
    GetNode().SetActive(true);
    // Ends a drain this cell still runs, which would go on changing the damage layer.
    StopAllRoutines();
}

void HealthBarCell::Hide() {
    GetNode().SetActive(false);
}

void HealthBarCell::Activate() {
    if (Engine::Image* image = healthImage.Get()) {
        image->SetEnabled(true);
    }
    if (Engine::Image* image = damageImage.Get()) {
        image->SetEnabled(true);
    }
}

void HealthBarCell::Deactivate() {
    if (Engine::Image* image = healthImage.Get()) {
        image->SetEnabled(false);
    }
    if (Engine::Image* image = damageImage.Get()) {
        image->SetEnabled(false);
    }
}

Engine::Routine HealthBarCell::DeactivateSmooth() {
    // This is an ordinary function, not a coroutine: both images are changed during the call
    // itself, before the drain is handed back.
    if (Engine::Image* image = healthImage.Get()) {
        image->SetEnabled(false);
    }
    if (Engine::Image* image = damageImage.Get()) {
        // Starting from full makes the drain cross the whole cell; at a fillSpeed of 2 it lasts
        // about half a second.
        image->SetFillAmount(1.0f);
    }
    return Fill(0.0f);
}

Engine::Routine HealthBarCell::Fill(float target) {
    return DrainFill(healthImage, damageImage, target, fillSpeed);
}

} // namespace Ui::Components
