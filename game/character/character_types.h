#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Gameplay::Character {

// Registers the racer types content files name: the racers and their roster, model animation and
// painting, attachment points, the hit channel asset, the typed state bases, and the racer components
// that later behaviour extends. Calling it again does nothing.
void RegisterCharacterTypes(Engine::TypeRegistry& registry);

} // namespace Gameplay::Character
