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

} // namespace Engine
