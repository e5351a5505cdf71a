#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Packages::Explosion {

// The shatter, its creator, the explosion settings, pickers and force models content can name.
void RegisterShatterTypes(Engine::TypeRegistry& registry);

} // namespace Packages::Explosion
