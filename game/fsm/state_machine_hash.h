#pragma once

#include "engine/core/name_hash.h"

#include <cstdint>

namespace Internal::FSM::Scripts {

// The trigger names of the racers' logic animators, hashed the way the animator looks parameters up.
// Code only ever sets Start, Move, Attack, Win, Lose and Reset; the others are names a designer's graph
// may declare.
struct StateMachineHash {
    StateMachineHash() = delete;

    static constexpr int32_t Attack = Engine::HashName("Attack");
    static constexpr int32_t Move = Engine::HashName("Move");
    static constexpr int32_t Die = Engine::HashName("Die");
    static constexpr int32_t Victory = Engine::HashName("Victory");
    static constexpr int32_t Win = Engine::HashName("Win");
    static constexpr int32_t Lose = Engine::HashName("Lose");
    static constexpr int32_t Start = Engine::HashName("Start");
    static constexpr int32_t Activate = Engine::HashName("Activate");
    static constexpr int32_t Jump = Engine::HashName("Jump");
    static constexpr int32_t Finish = Engine::HashName("Finish");
    static constexpr int32_t Resume = Engine::HashName("Resume");
    static constexpr int32_t Reset = Engine::HashName("Reset");
};

} // namespace Internal::FSM::Scripts
