/*
 * Registers the render model's assets and components with the type registry in one call.
 */
#include "engine/render/render_types.h"

#include "engine/content/type_registry.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_settings_asset.h"
#include "engine/render/renderer.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<Material>();
    registry.Register<Renderer>();
    registry.Register<Light>();
    registry.Register<Outline>();
    registry.Register<ParticleSystem>();
    registry.Register<PostProcessVolume>();
    // Registered under an explicit name because content says "RenderSettings", while the class of
    // that name is the scene service, not the asset.
    registry.Register<RenderSettingsAsset>("RenderSettings");
}

} // namespace Engine
