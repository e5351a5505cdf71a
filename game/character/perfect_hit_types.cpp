/*
 * Ties the content name "TargetCirclePlacer" to its class; content refers to the string, so
 * renaming it breaks that link.
 */
#include "game/character/perfect_hit_types.h"

#include "engine/content/type_registry.h"
#include "game/character/target_circle_placer.h"

namespace Gameplay::Character {

void RegisterPerfectHitTypes(Engine::TypeRegistry& registry) {
    registry.Register<TargetCirclePlacer>("TargetCirclePlacer");
}

} // namespace Gameplay::Character
