/*
 * Looks up the racer through the collider's rigid body and passes it to the listeners of this
 * particular trigger.
 */
#include "game/level/finish_trigger.h"

#include "game/character/unit.h"
#include "game/utilities/finders/component_picker.h"

namespace Level {

void FinishTrigger::OnTriggerEnter(Engine::Collider& other) {
    auto* unit =
        Utilities::Finders::CollisionUtility::GetComponentOnRigidbody<Gameplay::Character::Unit>(other);
    if (unit && Entered.HasListeners()) {
        Entered.Raise(unit);
    }
}

} // namespace Level
