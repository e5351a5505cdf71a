#pragma once

namespace Engine {
class TypeRegistry;
} // namespace Engine

namespace Services::Analytics {

// Registers the level analytics components content files name: AnalyticsManager and
// AppMetricaAnalyticsProvider. Calling it again does nothing.
void RegisterLevelAnalyticsTypes(Engine::TypeRegistry& registry);

} // namespace Services::Analytics
