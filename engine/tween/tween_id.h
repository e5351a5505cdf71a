#pragma once

#include <cstdint>

namespace Engine {

// Names one tween or sequence: the manager that owns it, its slot and the slot's generation when the
// tween took it. A slot's generation changes when its tween ends, so a stale id resolves to nothing.
struct TweenId {
    uint32_t manager = 0; // 0: no manager (an empty id)
    uint32_t index = 0;
    uint32_t generation = 0;

    friend bool operator==(const TweenId&, const TweenId&) = default;
};

// How the loops of a tween follow each other: each starts from the beginning again, or every second
// loop plays backwards.
enum class LoopType : uint8_t { Restart, Yoyo };

} // namespace Engine
