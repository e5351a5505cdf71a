/*
 * Gathers the type lists of the engine modules into one registry by calling their registration
 * functions in turn.
 */
#include "engine/app/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/camera/camera_types.h"
#include "engine/content/content_types.h"
#include "engine/content/type_registry.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace Engine {

// A new module's list has to be called here too, or its types stay unknown to callers that rely on
// this function alone.
void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterContentTypes(registry);
    RegisterCameraTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterAudioTypes(registry);
}

} // namespace Engine
