#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Gameplay::Character {

// The perfect-hit types content names besides the player's multiplier: "TargetCirclePlacer".
void RegisterPerfectHitTypes(Engine::TypeRegistry& registry);

} // namespace Gameplay::Character
