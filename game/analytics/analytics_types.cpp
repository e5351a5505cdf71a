/*
 * Registers the service components under explicit names. Content refers to a component by that
 * string, so changing one affects existing content even if the class stays the same.
 */
#include "game/analytics/analytics_types.h"

#include "engine/content/type_registry.h"
#include "game/analytics/advertising_manager.h"
#include "game/analytics/facebook_manager.h"
#include "game/analytics/tenjin_controller.h"

namespace Services {

void RegisterAnalyticsTypes(Engine::TypeRegistry& registry) {
    registry.Register<FacebookManager>("FacebookManager");
    registry.Register<TenjinController>("TenjinController");
    registry.Register<AdvertisingManager>("AdvertisingManager");
}

} // namespace Services
