/*
 * Registers the shatter and explosion types with the type registry, each under a string equal to
 * its class name.
 */
#include "game/effects/shatter_types.h"

#include "engine/content/type_registry.h"
#include "game/effects/area_picker.h"
#include "game/effects/explosion.h"
#include "game/effects/explosion_controller.h"
#include "game/effects/manual_explosion.h"
#include "game/effects/shatter.h"
#include "game/effects/shatter_explosion.h"
#include "game/effects/shatter_manual_explosion.h"
#include "game/effects/shatter_picker.h"
#include "game/effects/shatters_creator.h"

namespace Packages::Explosion {

// Content refers to a type by its string, so a class can be renamed as long as the string stays,
// while a changed string no longer matches content that uses the old one.
void RegisterShatterTypes(Engine::TypeRegistry& registry) {
    registry.Register<Shatter>("Shatter");
    registry.Register<ShattersCreator>("ShattersCreator");
    registry.Register<Explosion>("Explosion");
    registry.Register<AreaPicker>("AreaPicker");
    registry.Register<ShatterPicker>("ShatterPicker");
    registry.Register<ExplosionController>("ExplosionController");
    registry.Register<ShatterExplosion>("ShatterExplosion");
    // Registered apart from ShatterManualExplosion: this is the type ShatterExplosion refers to as
    // an asset, the other is a component with its own settings.
    registry.Register<ManualExplosion>("ManualExplosion");
    registry.Register<ShatterManualExplosion>("ShatterManualExplosion");
}

} // namespace Packages::Explosion
