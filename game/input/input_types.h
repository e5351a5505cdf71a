#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Controllers {

// Registers InputHandler and SwipeController for content. Calling it again does nothing.
void RegisterInputTypes(Engine::TypeRegistry& registry);

} // namespace Controllers
