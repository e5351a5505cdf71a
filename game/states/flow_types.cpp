/*
 * Makes the flow's classes and operations reachable by string name. Types go into the registry
 * passed in, while operations go through the static ComponentOperations::Register, each given for
 * one component class. The strings are what content refers to, so renaming one here breaks the
 * content that uses it.
 */
#include "game/states/flow_types.h"

#include "engine/content/type_registry.h"
#include "engine/scene/component_operations.h"
#include "game/level/gameplay_controller.h"
#include "game/level/levels_loader.h"
#include "game/obstacles/left_ground_sequence.h"
#include "game/states/complete_state.h"
#include "game/states/complete_step_state.h"
#include "game/states/game_over_state.h"
#include "game/states/game_state.h"
#include "game/states/game_states_manager.h"
#include "game/states/menu_state.h"
#include "game/states/menu_to_game_transition_state.h"
#include "game/states/show_winner_state.h"

namespace States {

void RegisterFlowTypes(Engine::TypeRegistry& registry) {
    registry.Register<MenuState>("MenuState");
    registry.Register<MenuToGameTransitionState>("MenuToGameTransitionState");
    registry.Register<GameState>("GameState");
    registry.Register<ShowWinnerState>("ShowWinnerState");
    registry.Register<CompleteState>("CompleteState");
    registry.Register<GameOverState>("GameOverState");
    registry.Register<CompleteStepState>("CompleteStepState");
    registry.Register<Level::LevelsLoader>("LevelsLoader");
    registry.Register<Gameplay::GameplayController>("GameplayController");
    registry.Register<Gameplay::LeftGroundSequence>("LeftGroundSequence");

    using Operations = Engine::ComponentOperations;
    // StartTransitionToGame enters the run-in state, which calls StartGame when its transition
    // finishes; StartGame on its own switches straight to the race.
    Operations::Register<GameStatesManager>("StartTransitionToGame",
                                            &GameStatesManager::StartTransitionToGame);
    Operations::Register<GameStatesManager>("StartGame", &GameStatesManager::StartGame);
    Operations::Register<GameStatesManager>("ToMenu", &GameStatesManager::ToMenu);
    // The same name is given for three classes: the manager's ToMenu switches state at once, while
    // those of the two result states start the fade and leave the switch to its OnFade event.
    Operations::Register<CompleteState>("ToMenu", &CompleteState::ToMenu);
    Operations::Register<GameOverState>("ToMenu", &GameOverState::ToMenu);
    Operations::Register<Level::LevelsLoader>("Reset", &Level::LevelsLoader::Reset);
}

} // namespace States
