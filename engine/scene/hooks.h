#pragma once

#include <cstdint>
#include <type_traits>

namespace Engine {

class Component;
class Collider;
struct Collision;

// The per-frame hooks the scene dispatches from lists. Only components whose type overrides a hook are
// put on its list, so components without per-frame work cost nothing per frame.
enum class Hook : uint8_t { FixedUpdate, Update, LateUpdate, Count };

// Which hooks a type overrides, found at compile time from the type of its member pointers: a hook a
// type does not override still has Component's member pointer type.
namespace HookMaskDetail {
template <typename T> constexpr uint32_t Compute();
}

enum HookBit : uint32_t {
    HookFixedUpdate = 1u << 0,
    HookUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookTriggerEnter = 1u << 3,
    HookTriggerExit = 1u << 4,
    HookCollisionEnter = 1u << 5,
};

constexpr uint32_t HookBitOf(Hook hook) {
    return 1u << static_cast<uint32_t>(hook);
}

} // namespace Engine
