/*
 * Records the registering manager in the handle that Manager() reads.
 */
#include "game/states/a_state.h"

#include "game/states/game_states_manager.h"

namespace States {

void AState::Initialize(GameStatesManager& manager) {
    _manager = &manager;
}

} // namespace States
