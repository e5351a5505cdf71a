/*
 * Starts the finish effects when a collider enters whose rigid body carries a Player; other
 * colliders end at the first check.
 */
#include "game/level/finish.h"

#include "engine/content/field_visitor.h"
#include "game/character/player.h"
#include "game/utilities/finders/component_picker.h"

namespace Level {

void Finish::OnTriggerEnter(Engine::Collider& other) {
    if (!Utilities::Finders::CollisionUtility::GetComponentOnRigidbody<Gameplay::Character::Player>(other)) {
        return;
    }
    for (const auto& effect : effects) {
        // A reference that yields no effect is skipped, and those after it still play.
        if (Pool::PoolEffect* shown = effect.Get()) {
            shown->Show();
        }
    }
}

void Finish::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("effects", effects);
}

} // namespace Level
