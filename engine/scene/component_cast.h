#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Component;

// Casts a component to a type it may be (a base, an interface) without dynamic_cast on every lookup.
// Each component's dynamic type gets a small id when it is attached to a node; each type asked for keeps a
// table by id of the answer dynamic_cast gave the first time (no, or the pointer offset, which is fixed for
// a dynamic type without virtual bases). GetComponent-style lookups run every frame over every node the
// UI, the bot and the game read, and dynamic_cast there compares type names along the hierarchy.
namespace ComponentCastDetail {

inline constexpr uint16_t kUnknownType = 0xFFFF;
inline constexpr size_t kMaxTypes = 1024;

// The id of a dynamic type, given out in the order types are first attached; kUnknownType past kMaxTypes.
uint16_t TypeIdOf(const std::type_info& type);
uint16_t TypeIdOf(const Component& component);

// Entries: 0 not asked yet, 2 not of the type, odd: (offset * 2 + 1).
template <typename T> std::array<int32_t, kMaxTypes>& Table() {
    static std::array<int32_t, kMaxTypes> table{};
    return table;
}

} // namespace ComponentCastDetail

template <typename T> T* ComponentCast(Component* component);

} // namespace Engine
