#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Utilities::Finders {

// The finder assets content files can name.
void RegisterFinderTypes(Engine::TypeRegistry& registry);

} // namespace Utilities::Finders
