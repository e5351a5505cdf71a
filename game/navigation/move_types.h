#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Packages::Move::Scripts {

// The navigation-mesh movement types content may name.
void RegisterMoveTypes(Engine::TypeRegistry& registry);

} // namespace Packages::Move::Scripts
