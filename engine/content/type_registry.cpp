/*
 * Keeps one TypeInfo per content type and finds it by name or by C++ type. Add stores the entry
 * and indexes it in both maps, which the lookups, AddComponent and TreeCopier then read, so a type
 * has to be added before content that uses it is built or copied.
 */
#include "engine/content/type_registry.h"

#include "engine/content/type_name.h"
#include "engine/core/log.h"

namespace Engine {

TypeRegistry& TypeRegistry::Shared() {
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::Add(TypeInfo info) {
    if (info.name.empty()) {
        Log::Error("type registry: " + DemangledName(*info.type) + " needs a non-empty name");
        return false;
    }
    const TypeInfo* byName = Find(info.name);
    const TypeInfo* byType = FindByType(*info.type);
    // Adding the same type under the same name again succeeds, but the first TypeInfo stays and
    // the new one is dropped.
    if (byName && byName == byType) {
        return true;
    }
    if (byName) {
        Log::Error("type registry: the name '" + info.name + "' is taken by " + DemangledName(*byName->type) +
                   "; " + DemangledName(*info.type) + " is not registered");
        return false;
    }
    if (byType) {
        Log::Error("type registry: " + DemangledName(*info.type) + " is already registered as '" +
                   byType->name + "'; '" + info.name + "' is not added");
        return false;
    }
    // Both maps and the callers of Find hold pointers to this element, so _types must not move its
    // elements as it grows.
    const TypeInfo& stored = _types.emplace_back(std::move(info));
    _byName.emplace(stored.name, &stored);
    _byType.emplace(std::type_index(*stored.type), &stored);
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByType(const std::type_info& type) const {
    auto it = _byType.find(std::type_index(type));
    return it == _byType.end() ? nullptr : it->second;
}

void* TypeRegistry::CreateAs(const TypeInfo& info, const std::type_info& base) {
    for (const auto& [baseType, factory] : info.factories) {
        // Matches the exact base: a factory listed for a class derived from it does not count, and
        // the result is null.
        if (*baseType == base) {
            return factory();
        }
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> types;
    types.reserve(_byName.size());
    for (const auto& entry : _byName) {
        types.push_back(entry.second);
    }
    return types;
}

void TypeRegistry::RequireDocument(std::string path, std::string componentType) {
    for (const RequiredDocument& required : _requiredDocuments) {
        // Both parts must match, so one path required for two component types gives two entries.
        if (required.path == path && required.componentType == componentType) {
            return;
        }
    }
    _requiredDocuments.push_back({std::move(path), std::move(componentType)});
}

Component* TypeRegistry::AddComponent(Node& node, std::string_view name) const {
    const TypeInfo* info = Find(name);
    // Null means either an unknown name or a registered type that is not a component.
    return info && info->addComponent ? info->addComponent(node) : nullptr;
}

} // namespace Engine
