#include "engine/content/content_check.h"
#include "engine/scene/node.h"
#include "game/composition/composition_root.h"
#include "game/states/a_state.h"
#include "game/states/game_states_manager.h"

#include <string>

namespace States {

// The states manager stands for the game's scene: a document with one is the scene the game is composed
// from, so it holds a state for every name the flow switches to and every single instance the installers
// bind (the panels, the roster, the loaders...).
void GameStatesManager::CheckContent(Engine::ContentCheck& check) const {
    constexpr int32_t kStates = static_cast<int32_t>(State::MenuToGameTransition) + 1;
    for (int32_t value = 0; value < kStates; ++value) {
        const State state = static_cast<State>(value);
        bool found = false;
        for (const AState* candidate : GetNode().GetComponents<AState>()) {
            found = found || candidate->Name() == state;
        }
        if (!found) {
            check.Fail("", "no " + StateName(state) +
                               " state on the states manager's node; the game flow "
                               "switches to it");
            return;
        }
    }
    for (std::string& problem : Game::Composition::MissingSceneInstances(check.Roots(), GetScene())) {
        check.Fail("", std::move(problem) + " (the game's installers bind one)");
        return;
    }
}

} // namespace States
