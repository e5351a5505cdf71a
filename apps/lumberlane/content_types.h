#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Lumberlane {

// Every type content files can name, the engine's then the game's, in the shared registry.
Engine::TypeRegistry& RegisteredContentTypes();

} // namespace Lumberlane
