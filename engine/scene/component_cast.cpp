/*
 * Numbers dynamic types from a function-local map, so a type keeps its id for the whole run.
 */
#include "engine/scene/component_cast.h"

#include "engine/scene/component.h"

#include <typeindex>
#include <unordered_map>

namespace Engine::ComponentCastDetail {

uint16_t TypeIdOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint16_t> ids;
    const auto [entry, added] = ids.try_emplace(std::type_index(type), static_cast<uint16_t>(ids.size()));
    // A type past the table size stores kUnknownType, so ComponentCast falls back to dynamic_cast
    // for it.
    if (added && entry->second >= kMaxTypes) {
        entry->second = kUnknownType;
    }
    return entry->second;
}

uint16_t TypeIdOf(const Component& component) {
    return TypeIdOf(typeid(component));
}

} // namespace Engine::ComponentCastDetail
