/*
 * Ties the class names written in content files to the component classes; the strings must stay as
 * they are while content uses them.
 */
#include "game/analytics/level_analytics_types.h"

#include "engine/content/type_registry.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/app_metrica_analytics_provider.h"

namespace Services::Analytics {

void RegisterLevelAnalyticsTypes(Engine::TypeRegistry& registry) {
    registry.Register<AnalyticsManager>("AnalyticsManager");
    registry.Register<AppMetricaAnalyticsProvider>("AppMetricaAnalyticsProvider");
}

} // namespace Services::Analytics
