#pragma once

#include <cstdint>
#include <string>

namespace States {

// The names of the game states; a state registers under the value its Name() returns. Stored as a
// 32-bit int so saved or authored values keep their meaning.
enum class State : int32_t {
    Menu = 0,
    Game = 1,
    GameOver = 2,
    CompleteStep = 3,
    Complete = 4,
    ShowWinner = 5,
    MenuToGameTransition = 6,
};

// The enumerator's own name ("Menu", "MenuToGameTransition"); a value outside the enumeration gives
// its number, so a log line still says what was asked for.
std::string StateName(State state);

} // namespace States
