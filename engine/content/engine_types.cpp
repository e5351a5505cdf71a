#include "engine/content/engine_types.h"

#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/render/particle_system.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Register<LayerSettings>("LayerSettings");
    registry.Register<ParticleSystem>("ParticleSystem");
}

} // namespace Engine
