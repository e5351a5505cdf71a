/*
 * Adds LayerSettings to the given registry, which makes it a known content type.
 */
#include "engine/content/content_types.h"

#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"

namespace Engine {

void RegisterContentTypes(TypeRegistry& registry) {
    registry.Register<LayerSettings>();
}

} // namespace Engine
