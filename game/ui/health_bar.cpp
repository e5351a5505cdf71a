/*
 * Drives a two-layer bar from a Health's events: Changed leads to UpdateValue and Ended to Hide. A
 * smooth change on a visible bar runs DrainFill as a routine of this component; any other writes
 * both layers directly. The bar keeps no reference to the Health, so Unsubscribe must be given the
 * same one as Initialize.
 */
#include "game/ui/health_bar.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/character/health.h"
#include "game/ui/image_fill.h"

namespace Ui::Components {

void HealthBar::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("fillSpeed", fillSpeed).Min(0.0f);
    visitor.Field("healthImage", healthImage);
    visitor.Field("damageImage", damageImage);
}

void HealthBar::Initialize(Gameplay::Character::Health& health) {
    health.Changed.Add(this, &HealthBar::UpdateValue);
    health.Ended.Add(this, &HealthBar::Hide);
    // The events report only later changes, so the present fraction is written here.
    UpdateValue(health.Percent(), false);
}

void HealthBar::Unsubscribe(Gameplay::Character::Health& health) {
    health.Changed.Remove(this, &HealthBar::UpdateValue);
    health.Ended.Remove(this, &HealthBar::Hide);
}

void HealthBar::UpdateValue(float percent, bool smooth) {
    if (smooth) {
        // A drain still running towards an older target would compete with the new one for
        // damageImage.
        StopAllRoutines();
    }
    // A routine cannot run on a hidden bar; there the change is shown at once, ready for the next Show.
    if (smooth && GetNode().ActiveInHierarchy()) {
        StartRoutine(DrainFill(healthImage, damageImage, percent, fillSpeed));
        return;
    }
    if (Engine::Image* image = healthImage.Get()) {
        image->SetFillAmount(percent);
    }
    if (Engine::Image* image = damageImage.Get()) {
        image->SetFillAmount(percent);
    }
}

void HealthBar::Show(const Engine::Vec3& position) {
    GetNode().SetPosition(position);
    GetNode().SetActive(true);
}

void HealthBar::Hide() {
    GetNode().SetActive(false);
}

} // namespace Ui::Components
