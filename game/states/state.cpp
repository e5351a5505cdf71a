/*
 * Turns a state into text through a switch without a default, so a value that matches no case
 * reaches the numeric conversion at the end: 9 becomes "9".
 */
#include "game/states/state.h"

namespace States {

std::string StateName(State state) {
    switch (state) {
    case State::Menu:
        return "Menu";
    case State::Game:
        return "Game";
    case State::GameOver:
        return "GameOver";
    case State::CompleteStep:
        return "CompleteStep";
    case State::Complete:
        return "Complete";
    case State::ShowWinner:
        return "ShowWinner";
    case State::MenuToGameTransition:
        return "MenuToGameTransition";
    }
    return std::to_string(static_cast<int32_t>(state));
}

} // namespace States
