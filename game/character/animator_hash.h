#pragma once

#include "engine/core/name_hash.h"

#include <cstdint>
#include <string_view>

namespace Gameplay::Character {

// The parameter names of the racers' model animators, hashed the way the animator looks them up. The
// model graph must declare Move and Attack (bools) and Reset, Lose and Victory (triggers).
struct AnimatorHash {
    AnimatorHash() = delete;

    static constexpr int32_t Idle = Engine::HashName("Idle");
    static constexpr int32_t Run = Engine::HashName("Run");
    static constexpr int32_t Victory = Engine::HashName("Victory");
    static constexpr int32_t Lose = Engine::HashName("Lose");
    static constexpr int32_t Die = Engine::HashName("Die");
    static constexpr int32_t Reset = Engine::HashName("Reset");
    static constexpr int32_t Attack = Engine::HashName("Attack");
    static constexpr int32_t Jump = Engine::HashName("Jump");
    static constexpr int32_t Walk = Engine::HashName("Walk");
    static constexpr int32_t Move = Engine::HashName("Move");
    static constexpr int32_t Pursuit = Engine::HashName("Pursuit");
    static constexpr int32_t MoveSpeed = Engine::HashName("MoveSpeed");

    static constexpr std::string_view IdleName = "Idle";
};

} // namespace Gameplay::Character
