/*
 * Fills a type registry with what content files can name: it registers LayerSettings directly,
 * then passes the same registry to the registration functions of the camera, render, UI,
 * animation, physics, navigation and platform modules.
 */
#include "engine/content/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/camera/camera_types.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/platform_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Register<LayerSettings>("LayerSettings");
    RegisterCameraTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterPlatformTypes(registry);
}

} // namespace Engine
