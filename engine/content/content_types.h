#pragma once

namespace Engine {

class TypeRegistry;

// The content module's own content types: LayerSettings.
void RegisterContentTypes(TypeRegistry& registry);

} // namespace Engine
