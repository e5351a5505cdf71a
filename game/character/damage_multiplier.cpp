/*
 * Decides whether a hit is perfect by comparing the aim marker's position with the shown target
 * circle.
 */
#include "game/character/damage_multiplier.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/ui/target_circle.h"

namespace Gameplay::Character {

void DamageMultiplier::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("multiplier", multiplier).Min(0);
    visitor.Field("targetCircle", targetCircle);
    visitor.Field("aim", aim);
}

bool DamageMultiplier::CanMultiply() const {
    const Ui::Components::TargetCircle* circle = targetCircle.Get();
    const Engine::Node* marker = aim.Get();
    if (!circle || !circle->IsActiveAndEnabled() || !marker) {
        return false;
    }
    // Squared values spare a square root. With SqrRadius 2500, a marker 30 across and 40 up gives
    // 900 + 1600 = 2500, which is not inside.
    return Engine::Vec3::SqrDistance(marker->Position(), circle->Position()) < circle->SqrRadius();
}

} // namespace Gameplay::Character
