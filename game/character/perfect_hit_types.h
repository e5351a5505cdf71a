#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Gameplay::Character {

// The perfect-hit types content names: "DamageMultiplier" and "TargetCirclePlacer".
void RegisterPerfectHitTypes(Engine::TypeRegistry& registry);

} // namespace Gameplay::Character
