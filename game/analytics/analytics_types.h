#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Services {

// The analytics and service components content can name.
void RegisterAnalyticsTypes(Engine::TypeRegistry& registry);

} // namespace Services
