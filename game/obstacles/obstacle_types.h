#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Gameplay::Obstacles {

// The trees, their channel, their fading and the scene's tree handlers, for content.
void RegisterObstacleTypes(Engine::TypeRegistry& registry);

} // namespace Gameplay::Obstacles
