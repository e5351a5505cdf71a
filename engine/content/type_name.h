#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// Readable C++ name of a type ("Gameplay::Obstacles::Obstacle"), for messages about types that may not be
// registered under a content name (dependencies, reference targets).
std::string DemangledName(const std::type_info& type);

template <typename T> std::string TypeName() {
    return DemangledName(typeid(T));
}

// A readable name without its namespaces ("Gameplay::Obstacles::Obstacle" -> "Obstacle"; namespaces
// inside template arguments stay): the name a type is registered under for content unless given another.
std::string UnqualifiedName(const std::string& name);
template <typename T> std::string UnqualifiedTypeName() {
    return UnqualifiedName(TypeName<T>());
}

} // namespace Engine
